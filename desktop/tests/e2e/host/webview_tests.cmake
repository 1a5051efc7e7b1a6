# End-to-end cases of the host's web view: new windows, downloads, drops, the web
# process ending, failed loads and proxies, website data, title, dialogs, zoom, side
# buttons, the middle click and the local content scheme as a page sees them.
tovrel_e2e_tests(e2e_host_webview_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/webview_downloads_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/webview_drops_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/webview_error_page_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/webview_input_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/webview_local_content_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/webview_middle_click_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/webview_network_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/webview_new_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/webview_page_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/webview_process_test.cpp
  PROGRAMS E2E_HOST tovrel-terminal-e2e)

set(webview_pages ${CMAKE_CURRENT_LIST_DIR}/../pages)
foreach(page IN ITEMS beacon dialogs downloads drops fetch_table framing_beacon input middle_click new_window persistence
                    side_buttons title top_sender)
  tovrel_embed(e2e_host_webview_tests e2e_webview_${page}_page ${webview_pages}/webview_${page}.html)
endforeach()
