#!/bin/sh
# Sets up, builds with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, and runs every test program whole, in its
# order and shuffled (CTest label "whole"). Tests that need OpenGL get a
# virtual display from xvfb-run. Each test in a process of its own
# (`ctest -LE whole` in build-test/) ran every test a third time and made
# the command too long for a two-core CI machine; it stays for a developer
# chasing one test. The fuzz targets' seeds run with the tests; with clang
# present, every fuzz target then runs for TOLVEX_FUZZ_SECONDS (default 10;
# scripts/fuzz.sh takes the long runs), built from only the core's files the
# test build's seed programs link.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh
./scripts/build-test.sh
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Twice as many test programs as processors: the journeys and the link's
# tests spend most of their time waiting on the simulated machine's motion
# and the link's time-outs, not on a processor.
(cd build-test && xvfb-run -a ctest -L whole --output-on-failure -j"$(( $(nproc) * 2 ))" --timeout 600)
if command -v clang++ >/dev/null; then
  ./scripts/fuzz.sh "${TOLVEX_FUZZ_SECONDS:-10}"
else
  echo "test.sh: no clang, the fuzz targets are skipped"
fi
