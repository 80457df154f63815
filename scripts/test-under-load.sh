#!/bin/sh
# test-under-load.sh [N]
#
# Builds like scripts/test.sh (sanitizers on, build-test/) and runs every
# test program whole and shuffled (CTest label "whole") N times, default 3,
# while busy loops keep twice the cores this script may use loaded, as a
# developer's machine running other builds would be. Under taskset the load
# and the tests share the cores given: `taskset -c 0,1 scripts/test-under-load.sh 1`
# tries a two-core machine. Exits non-zero when any run failed.
set -eu
cd "$(dirname "$0")/.."
runs=${1:-3}
case $runs in
  '' | *[!0-9]*) echo "usage: test-under-load.sh [N]" >&2; exit 2 ;;
esac
./scripts/setup-debian.sh
./scripts/build-test.sh
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# nproc counts only the cores the affinity mask allows.
cores=$(nproc)
busy=$((2 * cores))
pids=""
stop_load() {
  for pid in $pids; do kill "$pid" 2>/dev/null || true; done
  pids=""
}
trap stop_load EXIT
trap 'stop_load; exit 130' INT TERM
i=0
while [ "$i" -lt "$busy" ]; do
  sh -c 'while :; do :; done' &
  pids="$pids $!"
  i=$((i + 1))
done

failed=0
run=1
while [ "$run" -le "$runs" ]; do
  echo "test-under-load.sh: run $run of $runs beside $busy busy loops on $cores cores"
  if (cd build-test && xvfb-run -a ctest -L whole --output-on-failure -j"$cores" --timeout 600); then
    echo "test-under-load.sh: run $run passed"
  else
    echo "test-under-load.sh: run $run FAILED"
    failed=$((failed + 1))
  fi
  run=$((run + 1))
done
echo "test-under-load.sh: $((runs - failed)) of $runs runs passed"
[ "$failed" -eq 0 ]
