#!/usr/bin/env bash
# Builds the shipped program and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

# The window needs a graphical session; say so before a build that would be for nothing.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "run: no graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set); run this from a desktop session" >&2
  exit 1
fi
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DTOVREL_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j "$(nproc)" --target tovrel-terminal
exec "$build/desktop/src/main/tovrel-terminal"
