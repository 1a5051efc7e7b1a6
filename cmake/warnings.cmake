# Every target of ours gets the same strict warnings; third-party headers come in as SYSTEM.
option(TOVREL_WERROR "Fail the build on any compiler warning, as scripts/test.sh does" OFF)
function(tovrel_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Wunused -Woverloaded-virtual -Wconversion -Wsign-conversion
    -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
  if(TOVREL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
