#pragma once
#include <string>
#include <vector>

#include "settings/ConfigControls.h"

namespace tolvex {

// The settings lock of the configuration dialog: while it is on, the pages
// and controls that define the machine (link, inputs, control panel,
// mechanics, A axis, digital I/O and a few spindle, sensor, hand-wheel and
// precision settings) are disabled. ConfigDialogState.SettingsLocked holds it.

// The guarded pages and controls, in the order the lock works through them.
const std::vector<std::string>& GuardedControls();

constexpr const char* LockClosedPicture = "LockCloseBtn33x33.bmp";
constexpr const char* LockOpenPicture = "LockOpenBtn33x33.bmp";

// What the dialog shows of a lock state.
struct TLockView {
    std::string caption;
    std::string picture;  // the lock button's picture file; empty keeps it
};

// The opening's lock step: a stored sentinel opens the lock; the guarded set
// follows the lock, and the state is logged. The button's picture stays.
TLockView ConfigLockAtOpening(TConfigControls& controls);

// A lock state shown on the dialog: the guarded set, the log line, the
// caption and the button's picture.
TLockView ConfigLock(bool locked, TConfigControls& controls);

// The lock button: an open lock closes; a closed one opens with the sentinel
// or with the password asked in the masked box (compared upper-cased with
// the stored hash). A wrong entry keeps the lock and is counted in the log.
// Without a stored password (no CfgHeslo key in the configuration) nothing
// is asked: the operator is told that none is set and where to set one.
TLockView BtnLockClick(TConfigControls& controls);

}  // namespace tolvex
