# The program as its Debian package installs it. The package test unpacks the
# package first; these cases start what it unpacked.
tovrel_e2e_tests(e2e_packaged_program_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/packaged_program_test.cpp
  FIXTURES tovrel_debian_package)
target_compile_definitions(e2e_packaged_program_tests PRIVATE E2E_PACKAGE_ROOT="${TOVREL_PACKAGE_ROOT}")
