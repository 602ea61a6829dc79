#!/usr/bin/env bash
# Builds the fuzz targets with clang (address and undefined-behaviour sanitizers on) into their own
# build folder and runs every target for SECONDS seconds, all at once. The committed seed corpora
# are copied into the build folder first, so a run never changes the repository; crashes land in
# <build>/artifacts/<target>/. Prints executions, coverage and crashes per target.
#
#   fuzz/run.sh SECONDS [BUILD_DIR]     (BUILD_DIR defaults to build-fuzz in the repository)
set -euo pipefail

seconds=${1:?usage: fuzz/run.sh SECONDS [BUILD_DIR]}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
build=${2:-$root/build-fuzz}
targets=(tmx particles atlas settings)
declare -A dictionary=([tmx]=tmx [particles]=plist [atlas]=plist [settings]=settings)

mkdir -p "$build"
cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGLACIS_FUZZ=ON -DGLACIS_SANITIZE=ON -DGLACIS_TESTS=OFF -DGLACIS_BENCH=OFF >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --target "${targets[@]/#/fuzz_}" -j"$(nproc)"

pids=()
for target in "${targets[@]}"; do
  work="$build/fuzzing/$target"
  mkdir -p "$work/corpus" "$build/artifacts/$target"
  cp -n "$here/corpus/$target/"* "$work/corpus/" 2>/dev/null || true
  cat "$here/dict/xml.dict" "$here/dict/${dictionary[$target]}.dict" >"$work/tokens.dict"
  # Detect leaks too, and fail on the first hang of more than five seconds.
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/fuzz_$target" "$work/corpus" -dict="$work/tokens.dict" -max_total_time="$seconds" \
    -timeout=5 -rss_limit_mb=2048 -max_len=32768 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target/" >"$work/log.txt" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || status=1
done

for target in "${targets[@]}"; do
  log="$build/fuzzing/$target/log.txt"
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
  cov=$(grep -o 'cov: [0-9]*' <<<"$last" | grep -o '[0-9]*$' || echo "?")
  ft=$(grep -o 'ft: [0-9]*' <<<"$last" | grep -o '[0-9]*$' || echo "?")
  crashes=$(find "$build/artifacts/$target" -type f | wc -l)
  echo "fuzz: $target executions $runs coverage $cov features $ft crashes $crashes (log: $log)"
done
exit $status
