#!/bin/sh
# Sets up, builds with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, and runs every test on its own and every test
# program whole and shuffled (CTest label "whole"). Tests that need
# OpenGL get a virtual display from xvfb-run. With clang present, every fuzz
# target then runs for TOLVEX_FUZZ_SECONDS (default 10; scripts/fuzz.sh takes
# the long runs).
set -eu
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh
./scripts/build.sh build-test -DCMAKE_BUILD_TYPE=Debug -DTOLVEX_SANITIZE=ON
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-test && xvfb-run -a ctest --output-on-failure -j"$(nproc)" --timeout 300)
if command -v clang++ >/dev/null; then
  ./scripts/fuzz.sh "${TOLVEX_FUZZ_SECONDS:-10}"
else
  echo "test.sh: no clang, the fuzz targets are skipped"
fi
