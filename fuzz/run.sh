#!/usr/bin/env bash
# Builds the fuzz targets with clang (address and undefined-behaviour sanitizers on) into their own
# build folder and runs every target for SECONDS seconds, all at once. The committed seed corpora
# are copied into the build folder first, so a run never changes the repository; crashes land in
# <build>/artifacts/<target>/. Prints executions, coverage and crashes per target.
#
#   fuzz/run.sh SECONDS [BUILD_DIR]     (BUILD_DIR defaults to build-fuzz in the repository)
#
# Inputs of the targets that read two files (a map and its tileset, the option and chapter files,
# the stage table and its wave scripts) hold the second file after a line "----".
# FUZZ_BUILD_JOBS limits the build's parallel jobs (default: every core).
set -euo pipefail

seconds=${1:?usage: fuzz/run.sh SECONDS [BUILD_DIR]}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
build=${2:-$root/build-fuzz}
targets=(tmx particles atlas settings input_script turret_table enemy_table stage_table option_table wave_script
  sprite_table about_text armature obstacle_atlas)
declare -A dictionary=([tmx]=tmx [particles]=plist [atlas]=plist [settings]=settings [input_script]=input
  [turret_table]=table [enemy_table]=table [stage_table]=table [option_table]=table [wave_script]=table
  [sprite_table]=table [about_text]=table [armature]=armature [obstacle_atlas]=plist)

mkdir -p "$build"
cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGLACIS_FUZZ=ON -DGLACIS_SANITIZE=ON -DGLACIS_TESTS=OFF -DGLACIS_BENCH=OFF >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --target "${targets[@]/#/fuzz_}" -j"${FUZZ_BUILD_JOBS:-$(nproc)}"

pids=()
for target in "${targets[@]}"; do
  work="$build/fuzzing/$target"
  mkdir -p "$work/corpus" "$build/artifacts/$target"
  cp -n "$here/corpus/$target/"* "$work/corpus/" 2>/dev/null || true
  cat "$here/dict/xml.dict" "$here/dict/${dictionary[$target]}.dict" >"$work/tokens.dict"
  # Detect leaks too, and fail on the first input that takes more than a second. Runs at low
  # priority: the machine is shared with builds.
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    nice "$build/fuzz/fuzz_$target" "$work/corpus" -dict="$work/tokens.dict" -max_total_time="$seconds" \
    -timeout=1 -rss_limit_mb=2048 -max_len=32768 -print_final_stats=1 \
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
