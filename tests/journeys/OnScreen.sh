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
trap 'kill $server 2>/dev/null || true' EXIT INT TERM
DISPLAY=":$number" "$@"
