#!/bin/sh
# Rewrites the golden summaries of the corpus (G-code, plots, drill files) and the generated
# programs (tests/job/golden/generator) after an intended
# change:  tests/job/golden/regenerate.sh [build-dir]   (default build-test)
# Review every changed summary (git diff) and say in the commit message what
# each change means.
set -eu
cd "$(dirname "$0")/../../.."
dir=${1:-build-test}
cmake --build "$dir" --target test_job
TOLVEX_GOLDEN_UPDATE=1 TOLVEX_CORPUS="$(pwd)/../shared/corpus" TOLVEX_TEST_SOURCE="$(pwd)/tests" ASAN_OPTIONS=detect_leaks=0 \
    "$dir/tests/test_job" --gtest_filter='GcodeCorpus.SummariesMatchTheGoldenFiles:DrawingCorpus.*:GeneratorCorpus.*'
git status --short tests/job/golden
