#!/bin/bash
# Builds the libFuzzer targets (fuzz/, clang) and runs every one of them for
# the given time.   fuzz.sh SECONDS [TARGET...]
# Targets run side by side, FUZZ_JOBS at a time (default: the processor
# count). Each keeps what it found in build-fuzz/corpus/<target> and starts
# from that and the seeds of fuzz/corpus/<target>; a failing input is written
# to build-fuzz/artifacts/. Exits non-zero when a target fails.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:?usage: fuzz.sh SECONDS [TARGET...]}
shift
dir=build-fuzz
jobs=${FUZZ_JOBS:-$(nproc)}

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is needed for the fuzz targets" >&2
  exit 2
fi
# The core's files the targets reach, from the link maps of the test build's
# seed programs (fuzz/CMakeLists.txt): the rest of the core need not be
# compiled a second time. Without a test build, all of it is.
mkdir -p "$dir"
members=""
if [ -f build-test/build.ninja ] && cmake --build build-test --target fuzz_seed_programs -j"$(nproc)" >/dev/null; then
  sed -n 's/.*libtolvex_core\(_archive\)\{0,1\}\.a(\([^)]*\)\.o).*/\2/p' build-test/fuzz/*_seeds.map | sort -u >"$dir/core-members.new"
  if [ -s "$dir/core-members.new" ]; then
    # Rewritten only when it changed, so that an unchanged list costs no new configuration.
    cmp -s "$dir/core-members.new" "$dir/core-members.txt" || cp "$dir/core-members.new" "$dir/core-members.txt"
    members="$PWD/$dir/core-members.txt"
  fi
  rm -f "$dir/core-members.new"
fi
if [ -z "$members" ]; then
  echo "fuzz.sh: no seed programs in build-test/, the whole core is compiled for the fuzz targets"
fi
# Line tables are all a crash report needs; full debug information and -O2
# cost build time that the test command pays on every CI run.
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
  -DTOLVEX_BUILD_TESTS=OFF -DTOLVEX_BUILD_BENCH=OFF "-DTOLVEX_FUZZ_CORE_MEMBERS=$members" >/dev/null
cmake --build "$dir" --target fuzz_targets -j"$(nproc)"

if [ $# -eq 0 ]; then
  set --
  for f in fuzz/*Fuzz.cpp; do
    stem=$(basename "$f" Fuzz.cpp | sed -E 's/([a-z0-9])([A-Z])/\1_\2/g' | tr 'A-Z' 'a-z')
    set -- "$@" "$stem"
  done
fi

mkdir -p "$dir/artifacts" "$dir/fuzz-logs"
export UBSAN_OPTIONS=print_stacktrace=1
unset ASAN_OPTIONS

run_one() {
  local stem=$1
  local work="$dir/corpus/$stem"
  local dict=()
  mkdir -p "$work" "fuzz/corpus/$stem"
  [ -f "fuzz/$stem.dict" ] && dict=(-dict="fuzz/$stem.dict")
  "$dir/fuzz/${stem}_fuzz" "${dict[@]}" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$dir/artifacts/$stem-" "$work" "fuzz/corpus/$stem" >"$dir/fuzz-logs/$stem.log" 2>&1
}

failed=0
report() {
  local stem=$1 rc=$2
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/fuzz-logs/$stem.log")
  if [ "$rc" -eq 0 ]; then
    echo "fuzz $stem: clean, ${runs:-?} executions in $seconds s"
  else
    echo "fuzz $stem: FAILED (log $dir/fuzz-logs/$stem.log)"
    tail -n 40 "$dir/fuzz-logs/$stem.log"
    failed=1
  fi
}

# Batches of `jobs` targets at a time.
while [ $# -gt 0 ]; do
  batch=()
  pids=()
  for _ in $(seq "$jobs"); do
    [ $# -gt 0 ] || break
    batch+=("$1")
    run_one "$1" &
    pids+=($!)
    shift
  done
  for i in "${!batch[@]}"; do
    rc=0
    wait "${pids[$i]}" || rc=$?
    report "${batch[$i]}" "$rc"
  done
done
exit $failed
