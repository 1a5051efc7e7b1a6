#!/usr/bin/env bash
# Builds everything with tests, warnings as errors, runs every test and checks
# the code's style. End-to-end tests start their own Xvfb display, window
# manager and loopback servers.
#
#   bash scripts/test.sh              the suites as they ship
#   bash scripts/test.sh --sanitize   the same suites built with AddressSanitizer,
#                                     LeakSanitizer and UndefinedBehaviorSanitizer
#                                     in a build directory of their own; the style
#                                     is checked by the plain run only
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

options=(-DTOVREL_BUILD_TESTS=ON -DTOVREL_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo)
ctest_options=(--output-on-failure -j "$(nproc)" --timeout 300)
if [[ "${1:-}" == "--sanitize" ]]; then
  build="${TOVREL_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
  options+=(-DTOVREL_SANITIZE=ON)
  # A report fails its test. Full stacks let the leak suppressions name only
  # system libraries (see the file). The end-to-end harness hands these on to
  # the programs it starts.
  export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0:strict_string_checks=1:detect_stack_use_after_return=1"
  export LSAN_OPTIONS="suppressions=$root/desktop/tests/sanitizers/leaks.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # The sanitizer's allocator holds freed memory back to catch late uses, so
  # the cases that bound the host's memory would measure it instead.
  excluded_cases='^(Transports/)?FaultMemory|^BridgeLargeCallsTest\.BodiesPastTheLimitLeaveTheMainProcessSmall$'
  ctest_options+=(--exclude-regex "$excluded_cases")
else
  build="${TOVREL_TEST_BUILD_DIR:-$root/build-test}"
fi

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" "${options[@]}"
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" "${ctest_options[@]}"
[[ "${1:-}" == "--sanitize" ]] || "$root/scripts/check-style.sh"
