#!/bin/sh
# OnScreen.sh WIDTHxHEIGHT COMMAND...: runs COMMAND on a virtual screen of its
# own of that size. The server picks a free display number itself
# (-displayfd), so that runs in parallel never race for one.
set -eu
size=$1
shift
fifo=$(mktemp -u "${TMPDIR:-/tmp}/onscreen.XXXXXX")
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
server=$!
read -r number <"$fifo"
rm -f "$fifo"
# A desktop session has its own runtime folder; without one Qt warns.
runtime=""
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime=$(mktemp -d "${TMPDIR:-/tmp}/onscreen-run.XXXXXX")
  export XDG_RUNTIME_DIR="$runtime"
fi
trap 'kill $server 2>/dev/null || true; [ -z "$runtime" ] || rm -rf "$runtime"' EXIT INT TERM
DISPLAY=":$number" "$@"
