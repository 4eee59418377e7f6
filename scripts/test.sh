#!/usr/bin/env bash
# Installs what is missing, checks the include layering and the formatting, builds everything
# under AddressSanitizer and UndefinedBehaviorSanitizer with warnings as errors, runs each fuzz
# target briefly (a new crash fails the run) and the whole test suite, then runs the threaded
# tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

# Layering and formatting: the include rules of docs/ARCHITECTURE.md and .clang-format.
python3 scripts/check-layering.py
git ls-files '*.h' '*.cpp' | xargs -P "$jobs" -n 50 clang-format --dry-run -Werror

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANDREL_SANITIZE=ON \
  -DVANDREL_WERROR=ON -DVANDREL_HEADER_CHECK=ON >/dev/null
cmake --build build-test -j "$jobs"
# Fuzzing: 20 seconds a target, six at a time (scripts/fuzz.sh for longer runs).
scripts/fuzz.sh 20 6
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-test --output-on-failure -j "$jobs" "$@"

# The tests that run worker threads, under ThreadSanitizer in their own build folder.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANDREL_TSAN=ON \
  -DVANDREL_WERROR=ON -DVANDREL_BENCH=OFF >/dev/null
cmake --build build-tsan -j "$jobs" --target thread_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --test-dir build-tsan/tests --output-on-failure -j "$jobs" "$@"
