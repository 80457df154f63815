#!/bin/sh
# Sets up, builds the program and the simulated control units (not the test
# suite) and starts the program against the simulated units.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target tolvex tolvex_data tolvex-unitsim
prog=build/prog
# The shipped Default.cfg points the link at LAN port 5100 on this machine,
# with Ip1 at address 0. `build/prog/tolvex-unitsim --help` lists what else
# the simulated machine can have.
"$prog/tolvex-unitsim" --tcp 5100 --buffer 16 --log build/unitsim.log >build/unitsim.out 2>&1 &
sim_pid=$!
trap 'kill $sim_pid 2>/dev/null || true' EXIT INT TERM
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # The default virtual screen is smaller than the main window needs.
  xvfb-run -a -s "-screen 0 1280x1024x24" "$prog/tolvex" "$@"
else
  "$prog/tolvex" "$@"
fi
