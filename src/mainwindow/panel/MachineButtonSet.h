#pragma once
#include <functional>

#include "machine/io/MachineButtons.h"

namespace tolvex {

// The main window's side of the machine buttons (machine/io/MachineButtons.h):
// the start button's own conditions and the set as a whole around
// activities that must keep the buttons dark.

// What the start button needs of the supervision: the machine lock is open
// and the service key allows a start. Until the supervision is wired both
// are stand-ins that allow it (the machining start checks the lock itself).
struct TStartButtonChecks {
    std::function<bool()> machineLockOpen;
    std::function<bool()> keyAllows;
};
// Empty members get their stand-ins.
void InstallStartButtonChecks(TStartButtonChecks checks);

// Enabled only when a start could run (a program in memory, loaded or
// generated from the drawing, or an active job list), the lock open, the key allowing it, the extents inside the travel
// (MinMaxOk) and the magazine state agreeing (MagStatusOk); otherwise false
// without touching the state or running an event.
bool StartBtnEnab();

// The saved copy of the 22 states; zeros before the first save.
extern ButtonStates ButtonStateSave;
void CtrlBtnSave();
// The start button by its own conditions (its saved state is not used),
// then stop, reference, cover test, key test, user buttons 1..16 and tool
// clamp as they were saved.
void CtrlBtnRestore();
// Start, stop, reference, tool clamp, user buttons 1..16, cover test, key test.
void CtrlBtnDisab();

// The end of the start-up: reference button, key test, start button.
void BtnEnab();

}  // namespace tolvex
