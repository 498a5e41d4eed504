#!/usr/bin/env bash
# Set-up, a sanitizer build of everything, the format check, every test and
# a short run of each fuzz target. Exit status is non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/setup.sh

build="${ZR_TEST_BUILD:-$root/build/test}"
jobs="${ZR_JOBS:-$(nproc)}"

cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DZR_WERROR=ON -DZR_SANITIZE=ON -DZR_FUZZ=ON -DZR_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"

bash scripts/check-format.sh
bash scripts/check-layering.sh

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:max_free_fill_size=1048576:free_fill_byte=190"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

ctest --test-dir "$build" -j "$jobs" --output-on-failure

ZR_FUZZ_JOBS="${ZR_FUZZ_JOBS:-$jobs}" bash scripts/fuzz.sh "$build"
