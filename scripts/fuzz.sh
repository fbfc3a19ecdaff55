#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (ASan + UBSan), writes their seed
# corpora with the data writer, and runs every harness.
#   scripts/fuzz.sh                 each harness for 3 seconds (part of the test command)
#   scripts/fuzz.sh --runs 1000000  each harness for a million inputs
#   scripts/fuzz.sh --seconds 600   each harness for ten minutes
# A failing input is written to build/fuzz/findings/<harness>/; minimise it with
# `build/fuzz/tests/qxfuzz_<harness> -minimize_crash=1 -runs=100000 FILE` and keep
# it under tests/fuzz/regressions/<harness>/, where the normal suite replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
limit=(-max_total_time=3)
case "${1:-}" in
  --runs) limit=(-runs="$2") ;;
  --seconds) limit=(-max_total_time="$2") ;;
  "") ;;
  *) echo "usage: scripts/fuzz.sh [--runs N | --seconds S]" >&2; exit 2 ;;
esac
dir=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_FUZZ=ON -DQX_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)" --target qxfuzz_all
rm -rf "$dir/seeds"
"$dir/tests/qxfuzz_seeds" "$dir/seeds"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for harness in "$dir"/tests/qxfuzz_*; do
  name=${harness##*/qxfuzz_}
  [ "$name" = seeds ] && continue
  corpus="$dir/corpus/$name"
  findings="$dir/findings/$name"
  mkdir -p "$corpus" "$findings"
  [ -d "$dir/seeds/$name" ] && cp -n "$dir/seeds/$name"/* "$corpus"/ 2>/dev/null || true
  [ -d "tests/fuzz/regressions/$name" ] && cp -n "tests/fuzz/regressions/$name"/* "$corpus"/ 2>/dev/null || true
  echo "fuzzing $name"
  "$harness" "${limit[@]}" -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" 2>&1 |
    grep -E '^(stat::number_of_executed_units|==|SUMMARY|#[0-9]+ *DONE)' || true
  if ls "$findings"/crash-* "$findings"/timeout-* "$findings"/leak-* >/dev/null 2>&1; then
    echo "fuzz.sh: $name found a failing input in $findings" >&2
    exit 1
  fi
done
echo "fuzzing finished without findings"
