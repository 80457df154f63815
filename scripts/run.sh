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
# with Ip1 at address 0. The simulated machine has reference switches on
# inputs 0, 1 and 2 (X, Y, Z), closed 100 steps below where the axes stand
# at power-on, so the run homes the machine at start: the demo folder's
# configuration asks for homing without the question and reads those inputs
# as active high. `build/prog/tolvex-unitsim --help` lists what else the
# simulated machine can have.
sed -i -e 's/^  OnStartRefer=FALSE/  OnStartRefer=TRUE/' \
    -e 's/^  Intr\([012]\)=\([01]\),0,/  Intr\1=\2,1,/' "$prog/Default.cfg"
"$prog/tolvex-unitsim" --tcp 5100 --buffer 16 --log build/unitsim.log \
    --switch -:X:0:-100:- --switch -:Y:1:-100:- --switch -:Z:2:-100:- >build/unitsim.out 2>&1 &
sim_pid=$!
trap 'kill $sim_pid 2>/dev/null || true' EXIT INT TERM
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # The default virtual screen is smaller than the main window needs.
  xvfb-run -a -s "-screen 0 1280x1024x24" "$prog/tolvex" "$@"
else
  "$prog/tolvex" "$@"
fi
