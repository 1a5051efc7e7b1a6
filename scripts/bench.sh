#!/usr/bin/env bash
# Builds a Release variant of the host pointed at a free loopback port, the
# bare-engine floor program and the micro benchmarks, then runs the host and
# the floor side by side and prints the table of figures. Extra arguments go
# to bench/driver/bench.py (for example --pairs 15 or --raw figures.json),
# except one:
#
#   --baseline REV   also builds the host of that revision (a commit, a branch,
#                    HEAD for the last commit without what is not committed yet)
#                    from a copy of its files, and measures it beside the host
#                    and the floor in the same runs, so a change is compared
#                    with the host without it under the same load.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${TOVREL_BENCH_BUILD_DIR:-$root/build-bench}"
# The machine may be shared with other builds.
jobs=$(($(nproc) < 6 ? $(nproc) : 6))

baseline=
arguments=()
while [[ $# -gt 0 ]]; do
  if [[ "$1" == "--baseline" ]]; then
    [[ $# -ge 2 ]] || { echo "bench: --baseline needs a revision" >&2; exit 2; }
    baseline=$(git -C "$root" rev-parse --verify "$2^{commit}")
    shift 2
  else
    arguments+=("$1")
    shift
  fi
done

"$root/scripts/install-deps.sh" --bench >&2
port=$(python3 "$root/scripts/free_port.py")
# configure SOURCE BUILD PORT
configure() {
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DTOVREL_BUILD_TESTS=OFF -DTOVREL_BUILD_BENCHMARKS=ON \
    -DTOVREL_REMOTE_URL="http://127.0.0.1:$3/" >/dev/null
}
configure "$root" "$build" "$port"
cmake --build "$build" -j "$jobs" --target tovrel-terminal tovrel-bench-floor tovrel-bench-micro >&2

if [[ -n "$baseline" ]]; then
  # A copy of the revision's files rather than a git worktree, so nothing is
  # registered in the repository; kept per revision, so a second run only
  # builds what the new port changes.
  copy="$build/baseline/$baseline"
  if [[ ! -d "$copy/source" ]]; then
    mkdir -p "$copy/source.partial"
    git -C "$root" archive "$baseline" | tar -x -C "$copy/source.partial"
    mv "$copy/source.partial" "$copy/source"
  fi
  # A port of its own, by which the page server tells its pages from the host's.
  baseline_port=$port
  while [[ "$baseline_port" == "$port" ]]; do baseline_port=$(python3 "$root/scripts/free_port.py"); done
  configure "$copy/source" "$copy/build" "$baseline_port"
  cmake --build "$copy/build" -j "$jobs" --target tovrel-terminal >&2
  arguments+=(--baseline-host "$copy/build/desktop/src/main/tovrel-terminal" --baseline-port "$baseline_port")
  echo "bench: baseline host from ${baseline:0:12}" >&2
fi

exec /usr/bin/python3 "$root/bench/driver/bench.py" --port "$port" \
  --host "$build/desktop/src/main/tovrel-terminal" \
  --floor "$build/bench/floor/tovrel-bench-floor" \
  --micro "$build/bench/micro/tovrel-bench-micro" ${arguments[@]+"${arguments[@]}"}
