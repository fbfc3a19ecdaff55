#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (ASan + UBSan), writes their seed
# corpora with the data writer, and runs every harness.
#   scripts/fuzz.sh                           each harness for 3 seconds (part of the test command)
#   scripts/fuzz.sh --runs 1000000            each harness for a million inputs
#   scripts/fuzz.sh --seconds 600             each harness for ten minutes
#   scripts/fuzz.sh --runs N tree class       only the named harnesses
#   scripts/fuzz.sh --parallel --runs N       all harnesses at once, one process each
# QX_JOBS=N limits the build to N jobs (default: every core).
# An input that crashes, trips a sanitizer, leaks, runs out of memory or runs longer
# than 10 s is written to build/fuzz/findings/<harness>/; minimise it with
# `build/fuzz/tests/qxfuzz_<harness> -minimize_crash=1 -runs=100000 FILE` and keep
# it under tests/fuzz/regressions/<harness>/, where the normal suite replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
limit=(-max_total_time=3)
parallel=0
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) limit=(-runs="$2"); shift 2 ;;
    --seconds) limit=(-max_total_time="$2"); shift 2 ;;
    --parallel) parallel=1; shift ;;
    -*) echo "usage: scripts/fuzz.sh [--parallel] [--runs N | --seconds S] [HARNESS...]" >&2; exit 2 ;;
    *) break ;;
  esac
done
only=("$@")
dir=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_FUZZ=ON -DQX_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" -j"${QX_JOBS:-$(nproc)}" --target qxfuzz_all
rm -rf "$dir/seeds" "$dir/logs"
"$dir/tests/qxfuzz_seeds" "$dir/seeds"
mkdir -p "$dir/logs"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# Runs one harness over its corpus (seeds and kept regressions included); the
# summary lines and the time taken go to its log.
fuzz_one() {
  local name=$1 harness=$dir/tests/qxfuzz_$1
  local corpus=$dir/corpus/$name findings=$dir/findings/$name log=$dir/logs/$name.log
  mkdir -p "$corpus" "$findings"
  [ -d "$dir/seeds/$name" ] && cp -n "$dir/seeds/$name"/* "$corpus"/ 2>/dev/null || true
  [ -d "tests/fuzz/regressions/$name" ] && cp -n "tests/fuzz/regressions/$name"/* "$corpus"/ 2>/dev/null || true
  local start=$SECONDS
  "$harness" "${limit[@]}" -timeout=10 -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" >"$log.full" 2>&1 || true
  {
    echo "fuzzing $name"
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|==|SUMMARY|#[0-9]+ *DONE)' "$log.full" || true
    echo "$name: $((SECONDS - start)) s"
  } >"$log"
}

names=()
for harness in "$dir"/tests/qxfuzz_*; do
  name=${harness##*/qxfuzz_}
  [ "$name" = seeds ] && continue
  if [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " =~ " $name " ]]; then continue; fi
  names+=("$name")
done
for name in "${names[@]}"; do
  if [ "$parallel" = 1 ]; then
    fuzz_one "$name" &
  else
    fuzz_one "$name"
    cat "$dir/logs/$name.log"
  fi
done
wait
failed=0
for name in "${names[@]}"; do
  [ "$parallel" = 1 ] && cat "$dir/logs/$name.log"
  # A failing input of any one kind fails the run.
  if [ -n "$(find "$dir/findings/$name" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' \
       -o -name 'leak-*' -o -name 'oom-*' \) -print -quit 2>/dev/null)" ]; then
    echo "fuzz.sh: $name found a failing input in $dir/findings/$name" >&2
    failed=1
  fi
done
[ "$failed" = 0 ] || exit 1
echo "fuzzing finished without findings"
