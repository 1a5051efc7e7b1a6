# A real shell session in the host's window, from the local web terminal's server.
tovrel_e2e_tests(e2e_terminal_session_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/terminal_keys_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_paste_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_session_test.cpp
  PROGRAMS E2E_HOST tovrel-terminal-e2e E2E_ACCESSIBLE_TEXT e2e_accessible_text)
target_compile_definitions(e2e_terminal_session_tests PRIVATE
  LOCAL_TERMINAL_SERVER="${PROJECT_SOURCE_DIR}/local-terminal/server/terminal_server.py")
