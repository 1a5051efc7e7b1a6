#!/usr/bin/env bash
# Builds everything with tests, warnings as errors, runs every test and checks
# the code's style. End-to-end tests start their own Xvfb display, window
# manager and loopback servers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${TOVREL_TEST_BUILD_DIR:-$root/build-test}"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DTOVREL_BUILD_TESTS=ON -DTOVREL_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300
"$root/scripts/check-style.sh"
