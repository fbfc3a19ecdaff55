#!/usr/bin/env bash
# Builds everything and runs the whole test suite twice: an optimised build and a
# build under AddressSanitizer + UndefinedBehaviorSanitizer that halts on the first
# error; then the tests that call the engine from several threads once more under
# ThreadSanitizer; then runs every fuzz harness for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for variant in release asan; do
  dir=build/$variant
  if [ "$variant" = asan ]; then
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_SANITIZE=ON >/dev/null
  else
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs"
done
# Only the multi-threaded tests run under ThreadSanitizer, which keeps this step to
# about a minute and a half.
concurrency_tests='BufferTest.TwoThreadsGetTheirOwnStreams:BufferTest.AbortFrom*:BufferTest.AbortAt*:BufferTest.AnAbort*'
concurrency_tests+=':ChannelTest.ConcurrentCreationGivesDistinctSlots:UserDictLoadRace.*'
concurrency_tests+=':UnitHistoryFile.TwoChannelsCountWithoutLosingIncrements'
concurrency_tests+=':Concurrency.*'
concurrency_tests+=':UnitCacheSpeech.TwoChannelsSharingTheCacheGiveTheirSamplesAlone'
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_TSAN=ON -DQX_BUILD_BENCH=OFF >/dev/null
cmake --build build/tsan -j"$jobs" --target qxtts_tests
TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/qxtts_tests --gtest_filter="$concurrency_tests"
# A short soak of the text path on the release build: two threads of mixed requests,
# every output compared with the same request run alone, memory checked for growth.
build/release/bench/soak_text_path --seconds 30
bash scripts/fuzz.sh
echo "all tests passed (release and sanitizer builds, thread sanitizer, short fuzzing)"
