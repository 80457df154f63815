#pragma once

namespace tolvex {

// The machine's halt flags, which the magazine's save and check set on a
// failure and otherwise leave as they found them. The program passes the
// machine core's Halted and HaltRequest.
struct TToolHaltFlags {
    bool& halted;
    bool& haltRequest;
};

// True once the running tool state is the magazine's own: the start took
// the stored state in (its check passed, or its files were taken), or a
// save or keep wrote the running state during the run. Until then the
// running state is the defaults, or a stored one the unit's check refused
// (shown for the operator to check), and writing it at the shut-down would
// put it over the magazine the files hold.
extern bool ToolMagStateTaken;

// Advances the write index, writes the unit's EEPROM copies (the tool in the
// spindle, the write index) and the three state files; true when all were
// written, else the operator is told and both flags are set.
bool WriteToolMagStatus(TToolHaltFlags flags);
// The three files against the unit's write index; with `apply` the stored
// state becomes the running one. False sets `halted`; with `apply`, files
// that are whole and agree are still taken into the running state, so that
// the tool manager shows the operator what they hold, but the state does
// not count as taken (ToolMagStateTaken) nor as verified (MagStatusOk).
bool CheckToolMagStatus(bool apply, TToolHaltFlags flags);
// Writes and verifies, with retries; MagStatusOk is the last check's result.
void SaveToolMagStatus(TToolHaltFlags flags);

// A magazine on a machine without a tool-release input: nothing checks its
// state against the unit or holds the machine for it, but what the operator
// put in the places must still outlive the run. Keep writes the three files
// (no unit copy, no verification; a failure is told); Take, at the start,
// makes a stored state whose three files agree the running one and leaves
// the defaults without files or with damaged ones.
bool KeepToolMagFiles();
bool TakeToolMagFiles();

}  // namespace tolvex
