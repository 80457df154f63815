/*
 * Decides when the start button may be enabled and switches the machine buttons as a set.
 * CtrlBtnSave has to run before CtrlBtnDisab, because the saved copy would otherwise hold the
 * disabled states that CtrlBtnRestore then brings back.
 */
#include "mainwindow/panel/MachineButtonSet.h"

#include "base/StandIn.h"
#include "config/Glob.h"
#include "job/program/NcProgram.h"
#include "mainwindow/joblist/JobList.h"
#include "job/program/LoadedJob.h"
#include "base/runstate/MagazineState.h"

namespace tolvex {

ButtonStates ButtonStateSave{};

namespace {

bool LockStandIn() {
    LogStandIn("MachineLock");
    return true;
}
bool KeyStandIn() {
    LogStandIn("PovoleniKlicem");
    return true;
}

TStartButtonChecks startChecks{LockStandIn, KeyStandIn};

// The saved array begins at FirstButtonState, so that value is subtracted to get the index.
bool Saved(MachineButton b) { return ButtonStateSave[static_cast<size_t>(static_cast<int>(b) - FirstButtonState)] != 0; }

void RestoreOne(MachineButton b) {
    if (Saved(b))
        EnableButton(b);
    else
        DisableButton(b);
}

}  // namespace

void InstallStartButtonChecks(TStartButtonChecks checks) {
    // Calling an empty std::function throws, so both members are filled before StartBtnEnab can
    // use them.
    if (!checks.machineLockOpen) checks.machineLockOpen = LockStandIn;
    if (!checks.keyAllows) checks.keyAllows = KeyStandIn;
    startChecks = std::move(checks);
}

bool StartBtnEnab() {
    // A button that is already enabled is reported as such without testing the conditions again.
    if (ButtonState(MachineButton::Start)) return true;
    // The lamp tells the operator a start would run: a program in memory
    // (an NC program, or the one generated from a drawing) or a job list,
    // which loads its own jobs.
    const bool startPossible = NcLineList.Count() > 0 || DrawingProgramGenerated() || RJobList.Active;
    // The tests stop at the first failure, so lock and key are not asked while there is nothing to
    // start.
    if (!startPossible || !startChecks.machineLockOpen() || !startChecks.keyAllows() || !LoadedJob.MinMaxOk ||
        !MagStatusOk)
        return false;
    return EnableButton(MachineButton::Start);
}

void CtrlBtnSave() { ButtonStateSave = AllButtonStates(); }

void CtrlBtnRestore() {
    // This can only enable: when a condition fails, the start button stays as it is.
    StartBtnEnab();
    RestoreOne(MachineButton::Stop);
    RestoreOne(MachineButton::Reference);
    RestoreOne(MachineButton::CoverTest);
    RestoreOne(MachineButton::KeyTest);
    for (int n = 1; n <= UserPlcButtons; ++n) RestoreOne(UserPlcButton(n));
    RestoreOne(MachineButton::ToolClamp);
}

void CtrlBtnDisab() {
    StartBtnDisab();
    StopBtnDisab();
    RefBtnDisab();
    TClampBtnDisab();
    for (int n = 1; n <= UserPlcButtons; ++n) UsrPlcBtnDisab(n);
    CovertestDisab();
    KeyTestDisab();
}

void BtnEnab() {
    RefBtnEnab();
    KeyTestEnab();
    StartBtnEnab();
}

}  // namespace tolvex
