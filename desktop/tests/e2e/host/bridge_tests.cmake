# The page bridge as a remote page meets it: its globals, its calls over both
# transports, the invoke key and the access gate.

# The bridge pages, shared with the event cases.
add_library(tovrel_e2e_bridge_pages STATIC)
tovrel_warnings(tovrel_e2e_bridge_pages)
set(tovrel_bridge_pages_dir ${CMAKE_CURRENT_LIST_DIR}/../pages)
tovrel_embed(tovrel_e2e_bridge_pages e2e_bridge_probe_script ${tovrel_bridge_pages_dir}/bridge_probe.js)
tovrel_embed(tovrel_e2e_bridge_pages e2e_bridge_calls_page ${tovrel_bridge_pages_dir}/bridge_calls.html)
tovrel_embed(tovrel_e2e_bridge_pages e2e_bridge_globals_page ${tovrel_bridge_pages_dir}/bridge_globals.html)
tovrel_embed(tovrel_e2e_bridge_pages e2e_bridge_frame_page ${tovrel_bridge_pages_dir}/bridge_frame.html)
tovrel_embed(tovrel_e2e_bridge_pages e2e_bridge_wrong_key_page ${tovrel_bridge_pages_dir}/bridge_wrong_key.html)
tovrel_embed(tovrel_e2e_bridge_pages e2e_bridge_drag_page ${tovrel_bridge_pages_dir}/bridge_drag.html)
tovrel_embed(tovrel_e2e_bridge_pages e2e_bridge_large_bodies_page ${tovrel_bridge_pages_dir}/bridge_large_bodies.html)
tovrel_embed(tovrel_e2e_bridge_pages e2e_bridge_call_limit_page ${tovrel_bridge_pages_dir}/bridge_call_limit.html)
tovrel_embed(tovrel_e2e_bridge_pages e2e_bridge_hostile_page ${tovrel_bridge_pages_dir}/bridge_hostile.html)
# The same hostile script drives the bridge scripts in a fake document.
tovrel_embed(tovrel_e2e_bridge_pages e2e_bridge_hostile_script
  ${CMAKE_CURRENT_LIST_DIR}/../../../src/bridge/scripts/tests/js/hostile_page.js)
tovrel_embed(tovrel_e2e_bridge_pages e2e_bridge_key_trial_page ${tovrel_bridge_pages_dir}/bridge_key_trial.html)
tovrel_embed(tovrel_e2e_bridge_pages e2e_bridge_payload_edges_page ${tovrel_bridge_pages_dir}/bridge_payload_edges.html)
tovrel_embed(tovrel_e2e_bridge_pages e2e_bridge_reopened_page ${tovrel_bridge_pages_dir}/bridge_reopened.html)
tovrel_embed(tovrel_e2e_bridge_pages e2e_bridge_key_hunt_script ${tovrel_bridge_pages_dir}/key_hunt.js)
tovrel_embed(tovrel_e2e_bridge_pages e2e_bridge_record_every_function_script
  ${tovrel_bridge_pages_dir}/record_every_function.js)

tovrel_e2e_tests(e2e_bridge_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/bridge_refusal_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bridge_globals_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bridge_invoke_key_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bridge_drag_region_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bridge_large_calls_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bridge_hostile_page_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bridge_payload_edges_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bridge_sealed_test.cpp
  LIBRARIES tovrel_e2e_bridge_pages tovrel_context
  PROGRAMS E2E_HOST tovrel-terminal-e2e)
