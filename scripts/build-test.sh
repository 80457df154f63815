#!/bin/sh
# Configures and builds the sanitized test build (build-test/) that the test
# command and test-under-load.sh run: AddressSanitizer and
# UndefinedBehaviorSanitizer, the core and the forms as shared libraries
# (linked statically, each of the forty test programs carried its own copy),
# and line tables (-g1), which is what the sanitizers' reports use: full
# debug information tripled every test program's size (more than ten
# gigabytes in all, which filled a CI machine's disk) and the time spent
# writing it. A developer who wants a debugger's full view configures a
# build of their own.
set -eu
cd "$(dirname "$0")/.."
exec ./scripts/build.sh build-test -DCMAKE_BUILD_TYPE=Debug -DTOLVEX_SANITIZE=ON -DTOLVEX_SHARED_LIBS=ON \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 "$@"
