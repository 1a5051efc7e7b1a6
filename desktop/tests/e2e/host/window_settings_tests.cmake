# The keys of a window's settings as a desktop shows them, tried on the build of the
# host whose window list comes from the test, and the starts that cannot go on.
tovrel_e2e_tests(e2e_window_settings_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/startup_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_settings_appearance_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_settings_content_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_settings_placement_test.cpp
  LIBRARIES tovrel_web
  PROGRAMS
    E2E_WINDOW_SETTINGS_HOST tovrel-terminal-e2e-window-settings
    E2E_SHIPPED_HOST tovrel-terminal
    E2E_FIXTURE_WINDOW e2e_fixture_window)
target_compile_definitions(e2e_window_settings_tests PRIVATE E2E_COMPILED_REMOTE_URL="${TOVREL_REMOTE_URL}")
tovrel_embed(e2e_window_settings_tests e2e_window_settings_page ${CMAKE_CURRENT_LIST_DIR}/../pages/window_settings.html)
