#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang, libFuzzer and the address and
# undefined-behaviour sanitizers, runs each from its seed corpus, and prints
# executions, coverage and findings per target and in total.
#
#   bash scripts/fuzz.sh [SECONDS]
#
# SECONDS (default 120) is the wall-clock budget of the whole run, shared
# evenly by the targets, TOVREL_FUZZ_JOBS of them (default 4) side by side.
# 0 runs every target once over its seeds and nothing more, which is how CI
# checks that the targets build and the seeds pass. What a run discovers is
# kept in build-fuzz/runs/<target>/corpus for the next run; findings land in
# build-fuzz/runs/<target>/findings. Exits 1 when anything was found.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${TOVREL_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-120}"
jobs="${TOVREL_FUZZ_JOBS:-4}"
if [[ ! "$seconds" =~ ^[0-9]+$ || ! "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: bash scripts/fuzz.sh [SECONDS]   (TOVREL_FUZZ_JOBS: targets run side by side)" >&2
  exit 2
fi

"$root/scripts/install-deps.sh" --fuzz
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DTOVREL_BUILD_FUZZERS=ON -DTOVREL_BUILD_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target tovrel_fuzzers

targets=()
for seeds in "$root"/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
rounds=$(((${#targets[@]} + jobs - 1) / jobs))
per_target=$((seconds / rounds))
if ((seconds > 0 && per_target == 0)); then per_target=1; fi

export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
export UBSAN_OPTIONS=print_stacktrace=1

# One target: libFuzzer adds what it discovers to the first corpus folder and
# writes each finding into the findings folder.
run_target() {
  local name=$1 run="$build/runs/$1"
  mkdir -p "$run/corpus"
  rm -rf "$run/findings" && mkdir -p "$run/findings"
  local budget=(-max_total_time="$per_target")
  ((per_target > 0)) || budget=(-runs=0)
  "$build/fuzz/fuzz_$name" "${budget[@]}" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$run/findings/" "$run/corpus" "$root/fuzz/corpus/$name" >"$run/log" 2>&1 || true
}

for name in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  run_target "$name" &
done
wait

# Reads a figure out of a target's log; the coverage is that of its last status line.
figure() { grep -o "$2" "$1" | tail -n 1 | grep -o '[0-9]*$' || echo 0; }

total_executions=0
total_findings=0
printf '%-18s %12s %8s %9s %9s %8s %9s\n' target executions exec/s coverage features corpus findings
for name in "${targets[@]}"; do
  log="$build/runs/$name/log"
  executions=$(figure "$log" 'stat::number_of_executed_units: *[0-9]*')
  rate=$(figure "$log" 'stat::average_exec_per_sec: *[0-9]*')
  coverage=$(figure "$log" 'cov: [0-9]*')
  features=$(figure "$log" 'ft: [0-9]*')
  corpus=$(find "$build/runs/$name/corpus" -type f | wc -l)
  findings=$(find "$build/runs/$name/findings" -type f | wc -l)
  # A sanitizer report or a failed check that left no file still counts.
  reports=$(grep -c -E 'ERROR: (Address|Leak|Undefined)Sanitizer|runtime error:|fuzz check failed|deadly signal' \
    "$log" || true)
  ((findings > 0 || reports == 0)) || findings=$reports
  printf '%-18s %12d %8d %9d %9d %8d %9d\n' "$name" "$executions" "$rate" "$coverage" "$features" "$corpus" \
    "$findings"
  total_executions=$((total_executions + executions))
  total_findings=$((total_findings + findings))
  ((findings == 0)) || echo "  see $log and $build/runs/$name/findings/" >&2
done
printf '%-18s %12d %8s %9s %9s %8s %9d\n' total "$total_executions" '' '' '' '' "$total_findings"
((total_findings == 0))
