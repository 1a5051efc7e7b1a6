# The second page of the callback cases uses the bridge probe of bridge_tests.cmake.
tovrel_e2e_tests(e2e_new_window_tests
  SOURCES host/new_window_test.cpp host/new_window_callbacks_test.cpp
  LIBRARIES tovrel_e2e_bridge_pages
  PROGRAMS E2E_NEW_WINDOW_HOST tovrel-terminal-e2e-new-windows)
foreach(page IN ITEMS opener opened callbacks_opener callbacks_opened)
  tovrel_embed(e2e_new_window_tests e2e_new_window_${page}_page ${CMAKE_CURRENT_SOURCE_DIR}/pages/new_window_${page}.html)
endforeach()
