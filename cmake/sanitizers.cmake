# A build for finding memory errors and undefined behaviour while the tests run:
# AddressSanitizer (LeakSanitizer included) and UndefinedBehaviorSanitizer.
# Undefined behaviour ends the process, so a report fails its test instead of
# scrolling past in a log. The shipped build never sets this.
option(TOVREL_SANITIZE "Build every target with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

function(tovrel_sanitize target)
  if(NOT TOVREL_SANITIZE)
    return()
  endif()
  target_compile_options(${target} PRIVATE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(${target} PRIVATE -fsanitize=address,undefined)
endfunction()
