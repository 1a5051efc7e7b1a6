#!/usr/bin/env bash
# Builds a Release variant of the host pointed at a free loopback port, the
# bare-engine floor program and the micro benchmarks, then runs the host and
# the floor side by side and prints the table of figures. Extra arguments go
# to bench/driver/bench.py (for example --pairs 15 or --raw figures.json).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${TOVREL_BENCH_BUILD_DIR:-$root/build-bench}"

"$root/scripts/install-deps.sh" --bench
port=$(python3 "$root/scripts/free_port.py")
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTOVREL_BUILD_TESTS=OFF -DTOVREL_BUILD_BENCHMARKS=ON \
  -DTOVREL_REMOTE_URL="http://127.0.0.1:$port/" >/dev/null
cmake --build "$build" -j "$(nproc)" --target tovrel-terminal tovrel-bench-floor tovrel-bench-micro >&2
exec /usr/bin/python3 "$root/bench/driver/bench.py" --port "$port" \
  --host "$build/desktop/src/main/tovrel-terminal" \
  --floor "$build/bench/floor/tovrel-bench-floor" \
  --micro "$build/bench/micro/tovrel-bench-micro" "$@"
