#!/bin/sh
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# every test. Tests that need OpenGL get a virtual display from xvfb-run.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh
./scripts/build.sh build-test -DCMAKE_BUILD_TYPE=Debug -DTOLVEX_SANITIZE=ON
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-test
xvfb-run -a ctest --output-on-failure -j"$(nproc)" --timeout 300
