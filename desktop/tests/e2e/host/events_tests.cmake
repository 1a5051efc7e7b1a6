# Events reaching page listeners. Only the granting test build of the host lets a
# page listen; the bridge pages it shares come from bridge_tests.cmake.
tovrel_e2e_tests(e2e_events_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/events_delivery_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/events_close_test.cpp
  LIBRARIES tovrel_e2e_bridge_pages
  PROGRAMS E2E_GRANTING_HOST tovrel-terminal-e2e-granting)
set(tovrel_events_pages_dir ${CMAKE_CURRENT_LIST_DIR}/../pages)
foreach(page IN ITEMS resize targets batch unlisten close)
  tovrel_embed(e2e_events_tests e2e_events_${page}_page ${tovrel_events_pages_dir}/events_${page}.html)
endforeach()
