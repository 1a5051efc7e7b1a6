# tovrel_unit_tests(<name> SOURCES ... LIBRARIES ...): one GoogleTest binary
# whose cases CTest discovers one by one.
function(tovrel_unit_tests name)
  if(NOT TOVREL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(UT "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${UT_SOURCES})
  tovrel_warnings(${name})
  target_link_libraries(${name} PRIVATE ${UT_LIBRARIES} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} PROPERTIES LABELS unit DISCOVERY_TIMEOUT 30)
endfunction()
