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
# TOLVEX_LANGUAGE=en puts the English texts in place of the built-in Czech
# ones: the program reads Language/LangTolvMill.ini of its folder at start,
# and the memo texts beside it (ViewDg.txt). Without it, the copies an
# earlier run put there go (a file of one's own, different from every
# shipped one, stays).
lang_dir="$prog/Language"
if [ -n "${TOLVEX_LANGUAGE:-}" ]; then
  case "$TOLVEX_LANGUAGE" in
    *[!a-z]*) echo "TOLVEX_LANGUAGE: a language folder's name, such as en" >&2; exit 1 ;;
  esac
  shipped="$prog/languages/$TOLVEX_LANGUAGE/LangTolvMill.ini"
  if [ ! -f "$shipped" ]; then
    echo "No language file $shipped (languages: $(ls "$prog/languages"))" >&2
    exit 1
  fi
  mkdir -p "$lang_dir"
  cp "$prog/languages/$TOLVEX_LANGUAGE"/* "$lang_dir/"
else
  for shipped in "$prog"/languages/*/*; do
    copy="$lang_dir/$(basename "$shipped")"
    if [ -f "$shipped" ] && [ -f "$copy" ] && cmp -s "$shipped" "$copy"; then
      rm -f "$copy"
    fi
  done
fi
# The units keep their EEPROM (the magazine's write index and the tool in
# the spindle among it) in a file beside the simulator between runs, as
# units keep it switched off: the program's stored state then agrees with
# them at the next start.
"$prog/tolvex-unitsim" --tcp 5100 --buffer 16 --log build/unitsim.log --eeprom "$prog/unitsim-eeprom.txt" \
    --switch -:X:0:-100:- --switch -:Y:1:-100:- --switch -:Z:2:-100:- >build/unitsim.out 2>&1 &
sim_pid=$!
trap 'kill $sim_pid 2>/dev/null || true' EXIT INT TERM
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # The default virtual screen is smaller than the main window needs.
  xvfb-run -a -s "-screen 0 1280x1024x24" "$prog/tolvex" "$@"
else
  "$prog/tolvex" "$@"
fi
