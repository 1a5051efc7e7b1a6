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

# Files libFuzzer wrote for a finding, by the prefixes of the kinds given.
findings_of() {
  local name=$1 kind count=0
  shift
  for kind in "$@"; do count=$((count + $(find "$build/runs/$name/findings" -name "$kind-*" | wc -l))); done
  echo "$count"
}

total_executions=0 total_crashes=0 total_leaks=0 total_reports=0
printf '%-18s %12s %8s %9s %9s %7s %8s %6s %8s\n' \
  target executions exec/s coverage features corpus crashes leaks reports
for name in "${targets[@]}"; do
  log="$build/runs/$name/log"
  executions=$(figure "$log" 'stat::number_of_executed_units: *[0-9]*')
  rate=$(figure "$log" 'stat::average_exec_per_sec: *[0-9]*')
  coverage=$(figure "$log" 'cov: [0-9]*')
  features=$(figure "$log" 'ft: [0-9]*')
  corpus=$(find "$build/runs/$name/corpus" -type f | wc -l)
  crashes=$(findings_of "$name" crash timeout oom)
  leaks=$(findings_of "$name" leak)
  # Sanitizer reports and failed checks, counted from the log as well, in
  # case a run ended before it could write its finding down.
  reports=$(grep -c -E 'ERROR: (Address|Leak|Undefined)Sanitizer|runtime error:|fuzz check failed' "$log" || true)
  printf '%-18s %12d %8d %9d %9d %7d %8d %6d %8d\n' \
    "$name" "$executions" "$rate" "$coverage" "$features" "$corpus" "$crashes" "$leaks" "$reports"
  ((crashes + leaks + reports == 0)) || echo "  see $log and $build/runs/$name/findings/" >&2
  total_executions=$((total_executions + executions))
  total_crashes=$((total_crashes + crashes))
  total_leaks=$((total_leaks + leaks))
  total_reports=$((total_reports + reports))
done
printf '%-18s %12d %8s %9s %9s %7s %8d %6d %8d\n' \
  total "$total_executions" '' '' '' '' "$total_crashes" "$total_leaks" "$total_reports"
((total_crashes + total_leaks + total_reports == 0))
