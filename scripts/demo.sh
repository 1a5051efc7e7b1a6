#!/usr/bin/env bash
# Opens the app on a shell of this machine instead of the remote web application,
# with no network: a local web terminal on a loopback port, shown in the window.
# The shipped program reads nothing at run time, so the demo builds its own host
# with that port compiled in as the remote address (into build-demo, or wherever
# TOVREL_DEMO_BUILD_DIR names), then starts the terminal server and the host.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${TOVREL_DEMO_BUILD_DIR:-$root/build-demo}"

"$root/scripts/install-deps.sh"
# The port of the last demo build, while it is free, saves building again.
built_port=$(sed -n 's|^TOVREL_REMOTE_URL:STRING=http://127\.0\.0\.1:\([0-9]*\)/$|\1|p' "$build/CMakeCache.txt" 2>/dev/null || true)
port=$(python3 "$root/scripts/free_port.py" "$built_port")
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTOVREL_BUILD_TESTS=OFF \
  -DTOVREL_REMOTE_URL="http://127.0.0.1:$port/" >/dev/null
cmake --build "$build" -j "$(nproc)" --target tovrel-terminal

# The server stops once this process has ended; below, it becomes the host.
exec {announced}< <(exec "$root/local-terminal/server/terminal_server.py" --port "$port" --stop-with $$)
if ! read -r address <&"$announced"; then
  echo "demo: the local terminal server did not start" >&2
  exit 1
fi
exec {announced}<&-
echo "demo: a shell from $address in the window; close it or quit to stop" >&2
exec "$build/desktop/src/main/tovrel-terminal"
