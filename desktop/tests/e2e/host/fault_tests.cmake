# The host under load and faults, as a page and a user meet them: bursts of calls,
# a web process that keeps dying, quitting mid-call, a system without a runtime
# directory or with a bus the sandbox cannot bind, and memory that levels off. The long cases get a longer timeout. The
# memory cases, all named FaultMemory..., are left out of the sanitized run: its
# allocator holds freed memory back on purpose, so their figures mean nothing there.
add_library(tovrel_e2e_fault_pages STATIC)
tovrel_warnings(tovrel_e2e_fault_pages)
set(tovrel_fault_pages_dir ${CMAKE_CURRENT_LIST_DIR}/../pages)
foreach(page IN ITEMS burst bridge_beacon quit refusals reloads)
  tovrel_embed(tovrel_e2e_fault_pages e2e_fault_${page}_page ${tovrel_fault_pages_dir}/fault_${page}.html)
endforeach()

tovrel_e2e_tests(e2e_fault_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fault_burst_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fault_web_process_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fault_quit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fault_sandbox_test.cpp
  LIBRARIES tovrel_e2e_fault_pages tovrel_e2e_bridge_pages PkgConfig::SOUP
  PROGRAMS E2E_HOST tovrel-terminal-e2e E2E_GRANTING_HOST tovrel-terminal-e2e-granting
  TIMEOUT 600)

tovrel_e2e_tests(e2e_memory_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fault_memory_test.cpp
  LIBRARIES tovrel_e2e_fault_pages tovrel_e2e_bridge_pages
  PROGRAMS E2E_HOST tovrel-terminal-e2e
  TIMEOUT 900)
