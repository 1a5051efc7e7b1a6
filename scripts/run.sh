#!/usr/bin/env bash
# Builds the shipped program and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DTOVREL_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j "$(nproc)" --target tovrel-terminal
exec "$build/desktop/src/main/tovrel-terminal"
