tovrel_e2e_tests(e2e_new_window_tests
  SOURCES host/new_window_test.cpp
  PROGRAMS E2E_NEW_WINDOW_HOST tovrel-terminal-e2e-new-windows)
tovrel_embed(e2e_new_window_tests e2e_new_window_opener_page ${CMAKE_CURRENT_SOURCE_DIR}/pages/new_window_opener.html)
tovrel_embed(e2e_new_window_tests e2e_new_window_opened_page ${CMAKE_CURRENT_SOURCE_DIR}/pages/new_window_opened.html)
