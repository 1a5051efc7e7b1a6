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

tovrel_e2e_tests(e2e_bridge_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/bridge_refusal_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bridge_globals_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bridge_invoke_key_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bridge_drag_region_test.cpp
  LIBRARIES tovrel_e2e_bridge_pages tovrel_context
  PROGRAMS E2E_HOST tovrel-terminal-e2e)
