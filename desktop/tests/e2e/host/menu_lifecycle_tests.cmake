# The application menu, its key bindings and the ways the host's process lives and
# ends, as a user meets them on a desktop.
get_filename_component(e2e_root ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)

add_library(e2e_menu_pages STATIC)
tovrel_embed(e2e_menu_pages e2e_menu_keys_page ${e2e_root}/pages/menu_keys.html)
tovrel_embed(e2e_menu_pages e2e_menu_fields_page ${e2e_root}/pages/menu_fields.html)

tovrel_e2e_tests(e2e_menu_lifecycle_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/menu_lifecycle_exit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_lifecycle_page_keys_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_lifecycle_reload_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_lifecycle_editing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_lifecycle_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_lifecycle_about_test.cpp
  LIBRARIES e2e_menu_pages
  PROGRAMS E2E_HOST tovrel-terminal-e2e E2E_COPYRIGHT_HOST tovrel-terminal-e2e-copyright)

tovrel_e2e_tests(e2e_single_instance_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/menu_lifecycle_single_instance_test.cpp
  LIBRARIES e2e_menu_pages
  PROGRAMS E2E_HOST tovrel-terminal-e2e E2E_FIXTURE_WINDOW e2e_fixture_window)
