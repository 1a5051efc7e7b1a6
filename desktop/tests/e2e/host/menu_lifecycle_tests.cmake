# The application menu, its key bindings and the ways the host's process ends, as a
# user meets them on a desktop.
get_filename_component(e2e_root ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)

tovrel_e2e_tests(e2e_menu_lifecycle_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/menu_lifecycle_exit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_lifecycle_page_keys_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_lifecycle_editing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_lifecycle_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_lifecycle_about_test.cpp
  PROGRAMS E2E_HOST tovrel-terminal-e2e)
tovrel_embed(e2e_menu_lifecycle_tests e2e_menu_keys_page ${e2e_root}/pages/menu_keys.html)
tovrel_embed(e2e_menu_lifecycle_tests e2e_menu_fields_page ${e2e_root}/pages/menu_fields.html)
