#pragma once
#include <cstdint>
#include <string>

#include "comm/link/SendCommand.h"

namespace tolvex {

// The machine's halt flags, which the magazine's save and check set on a
// failure and otherwise leave as they found them, and the send of the
// unit's EEPROM copies. The program passes the machine core's Halted and
// HaltRequest and its busy rule (MagazineStateFlags,
// machine/toolchange/ToolChange.h).
struct TToolHaltFlags {
    bool& halted;
    bool& haltRequest;
    uint8_t (*send)(const std::string&) = SendCommand;
};

// True once the running tool state is the magazine's own: the start took
// the stored state in (its check passed, or its files were taken), or a
// save or keep wrote the running state during the run. Until then the
// running state is the defaults, or a stored one the unit's check refused
// (shown for the operator to check), and writing it at the shut-down would
// put it over the magazine the files hold.
extern bool ToolMagStateTaken;

// The start found stored files that are not one whole state (one damaged,
// or whole ones that differ): the running state is what the first whole
// file holds (the defaults when none is), shown for the operator to check,
// and the magazine stays locked (MagStatusOk 0) until the operator confirms
// it in the tool manager or a save writes it. Nothing is written over the
// files meanwhile.
extern bool ToolMagStateAwaitsOperator;

// A save wrote the files but not the unit's copies (the link failed or was
// closed): the unit keeps the state before, which the next check would
// find at odds with the files and lock on. The unit's own check runs
// again where the link is set up again, and the set-up writes them first
// (UnitSetUp, machine/sequences/), as the program owes them; the unit's
// identity was checked there before, so no other unit takes them.
extern bool ToolMagUnitCopyOwed;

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
// state against the unit, but what the operator put in the places must
// still outlive the run. Keep writes the three files (no unit copy, no
// verification; a failure is told); Take, at the start, makes a stored
// state whose three files agree the running one (true, as without files);
// files that are not one whole state are told and what can be read of them
// awaits the operator (false, ToolMagStateAwaitsOperator).
// The unverified state told by the files that hold it, where they are, and,
// for the lock's box, the way out (the manager's OK saves and verifies it).
std::string ToolMagFilesText();
std::string ToolMagLockText();

bool KeepToolMagFiles();
bool TakeToolMagFiles();

}  // namespace tolvex
