#!/bin/sh
# Sets up, builds and starts the program against the simulated control units.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh
./scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
prog=build/prog
sim_pid=""
if [ -x "$prog/tolvex-unitsim" ]; then
  # The shipped Default.cfg points the link at LAN port 5100 on this machine.
  "$prog/tolvex-unitsim" --tcp 5100 --log build/unitsim.log >build/unitsim.out 2>&1 &
  sim_pid=$!
  trap 'kill $sim_pid 2>/dev/null || true' EXIT INT TERM
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # The default virtual screen is smaller than the main window needs.
  xvfb-run -a -s "-screen 0 1280x1024x24" "$prog/tolvex" "$@"
else
  "$prog/tolvex" "$@"
fi
