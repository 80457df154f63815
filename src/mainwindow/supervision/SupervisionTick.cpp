#include "mainwindow/supervision/SupervisionTick.h"

#include <array>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/Operator.h"
#include "comm/link/LinkState.h"
#include "comm/units/HwList.h"
#include "comm/units/HwWatch.h"
#include "config/Glob.h"
#include "config/UnitAddress.h"
#include "machine/MachineFlags.h"
#include "machine/InterruptCause.h"
#include "config/records/DioUnits.h"
#include "machine/InputWords.h"
#include "machine/io/OwedOutputs.h"
#include "machine/ProgramState.h"
#include "machine/moves/Overrides.h"
#include "machine/sequences/SequenceScope.h"
#include "machine/sequences/UnitSetUp.h"
#include "platform/Clock.h"
#include "mainwindow/supervision/HardwareButtons.h"
#include "mainwindow/panel/InputLeds.h"
#include "mainwindow/panel/MainPanelView.h"
#include "mainwindow/common/MachineLock.h"
#include "mainwindow/supervision/LinkRecovery.h"
#include "machine/sequences/LinkStopReport.h"
#include "machine/moves/GiveUpScope.h"

namespace tolvex {

uint64_t LastPollTime = 0;
uint64_t TickStart = 0;

namespace {

bool warnRed = false;
// The give-up (by its count) the idle pass last named as left latched.
uint32_t giveUpTold = 0;

constexpr int kUnits = 6;

// The words of one pass: inputs and active levels per unit (SelIp1..SelDio3).
struct UnitWords {
    std::array<bool, kUnits> read{};
    std::array<uint16_t, kUnits> inputs{}, levels{};
};

void ToggleWarning() {
    warnRed = !warnRed;
    Op().Show(Display::InterruptWarn, warnRed ? "red" : "maroon");
}

void ShowAndBlinkLockCause() {
    if (ShowLockCause()) ToggleWarning();
}

bool Fitted(int unit) {
    switch (unit) {
        case SelIp1: return true;
        case SelIp2: return !UnitAbsent(Glob.Ip2Adr);
        case SelIp3: return !UnitAbsent(Glob.Ip3Adr);
        default: return DioFitted(unit - SelDio1 + 1);
    }
}

// False when a reading failed (Halted): the pass ends there.
bool ReadUnits(UnitWords& w) {
    const std::array<uint16_t, 3> ipLevels = {Glob.InputLevelMaskIp1, Glob.InputLevelMaskIp2,
                                              Glob.InputLevelMaskIp3};
    Halted = false;
    for (int unit = SelIp1; unit <= SelDio3; ++unit) {
        if (!Fitted(unit)) continue;
        const size_t u = static_cast<size_t>(unit);
        switch (unit) {
            case SelIp1: w.inputs[u] = ReadInputsIp1(); break;
            case SelIp2: w.inputs[u] = ReadInputsIp2(); break;
            case SelIp3: w.inputs[u] = ReadInputsIp3(); break;
            default: w.inputs[u] = ReadDioInputs(unit - SelDio1 + 1); break;
        }
        if (Halted) return false;
        w.levels[u] = unit <= SelIp3 ? ipLevels[u] : DioUnits[static_cast<size_t>(unit - SelDio1 + 1)].LevelMask;
        w.read[u] = true;
    }
    return true;
}

void ReadOverrides() {
    if (Glob.MainPanelOverFRO && FeedOverrideInput.Use) ReadFeedOverride();
    if (Glob.MainPanelOverSRO && SpindleOverrideInput.Use) ReadSpindleOverride();
}

void ShowLeds(const UnitWords& w) {
    if (!Glob.MainPanelInputLed) return;
    const bool changed = UpdateInputLeds([&w](int unit, uint16_t& inputs, uint16_t& levels) {
        const size_t u = static_cast<size_t>(unit);
        inputs = u < w.read.size() && w.read[u] ? w.inputs[u] : 0;
        levels = u < w.read.size() && w.read[u] ? w.levels[u] : static_cast<uint16_t>(~inputs);
    });
    if (changed) Op().Show(Display::MainPanel, PanelPartLeds);
}

// The first input of Ip1 at its active level whose interrupt is enabled.
int ActiveInterruptInput(const UnitWords& w) {
    const uint16_t active =
        static_cast<uint16_t>(~(w.inputs[SelIp1] ^ w.levels[SelIp1]) & Glob.IntrEnableMaskIp1);
    for (int bit = 0; bit < 16; ++bit)
        if (active & (1u << bit)) return bit;
    return -1;
}

// At idle nothing else runs: a give-up still latched then was left by an
// operation that ended without settling it. Only the operation that gave
// up knows where it left the machine, so the pass does not clear it (the
// moves stay refused until a job's end or a restored link settles it); it
// names the command once in the log, so that the operation is found.
void TellEndedGiveUp() {
    if (!GiveUpLatched() || AutoRunActive || MotionActive || LinkSendDepth > 0) return;
    if (giveUpTold == GiveUpCount()) return;
    giveUpTold = GiveUpCount();
    Log.AddSysLog("Err:Give-up left by an ended operation (" + GivenUp().command + ")", 0);
}

void InputPass() {
    ShowAndBlinkLockCause();
    if (!LinkOpen) {
        ButtonPollBusy = false;
        LastPollTime = TickStart;
        Op().Show(Display::PollTimer, "1");
        return;
    }
    if (ButtonPollBusy) {
        Op().Show(Display::PollTimer, "1");
        return;
    }
    ButtonPollBusy = true;
    HwWatchPass();
    UnitWords w;
    const LinkFailureWatch watch;
    // The pass is the sequence that gave up: its reads changed nothing on
    // the machine, and it ends told; an owed switch-off given up on again
    // stays owed.
    const GiveUpScope giveUps;
    if (!ReadUnits(w)) {
        CheckLinkAfterPoll(watch.Failed());
        LastPollTime = TickStart;
        FinishIntTimerTick(false);
        return;
    }
    // The unit answers again: an output a failure left on goes off now
    // (a switch-off given up on again stays owed, and ends with the pass).
    SwitchOffOwedOutputs();
    ReadOverrides();
    ShowLeds(w);
    const int bit = ActiveInterruptInput(w);
    if (bit >= 0) {
        std::string name;
        InputNameIp1(static_cast<uint16_t>(1u << bit), name);
        ShowInterruptBox(true);
        ShowInterruptLabel(name);
        if (LockCauseShown == 0) ToggleWarning();
    } else if (LockCauseShown == 0) {
        ShowInterruptBox(false);
    }
    LastPollTime = TickStart;
    FinishIntTimerTick(true);
}

}  // namespace

void IntTimerTimer(bool windowFocused) {
    Op().Show(Display::PollTimer, "0");
    TickStart = GetTickCount64ms();
    if (UiMode == UiIdle) TellEndedGiveUp();
    // A lost link is watched whichever window has the focus: the units may
    // come back while the operator reads a message or another window.
    if ((!LinkOpen || !UnitSetUpOk) && UiMode == UiIdle) ServeLostLink();
    const uint64_t period = static_cast<uint64_t>(Glob.IntTimerDetect < 0 ? 0 : Glob.IntTimerDetect);
    // Without the focus the buttons and inputs are left alone, but units
    // that went away must not leave the window reading Ready, nor a cause
    // that has gone (the link back, the machine homed) keep its box over
    // the Start button: the link is watched and the lock's cause shown at
    // the input pass's pace all the same.
    if (!Glob.CtrlMinWin && !windowFocused && UiMode == UiIdle && LastPollTime + period < GetTickCount64ms()) {
        WatchOpenLink();
        ShowAndBlinkLockCause();
        LastPollTime = TickStart;
    }
    // Standing still keeps the busy mark: a tool release may be waiting
    // for its button inside this tick's message processing.
    if ((!Glob.CtrlMinWin && !windowFocused) || UiMode != UiIdle) {
        Op().Show(Display::PollTimer, "1");
        return;
    }
    PollHardwareButtons();
    if (!(LastPollTime + period < GetTickCount64ms()) || UiMode != UiIdle) {
        Op().Show(Display::PollTimer, "1");
        return;
    }
    InputPass();
}

void FinishIntTimerTick(bool advance) {
    ButtonPollBusy = false;
    (void)advance;  // the hot-plug watch's pass moves its position on itself
    Op().Show(Display::PollTimer, "1");
}

void ResetSupervision() {
    ResetLinkRecovery();
    LastPollTime = TickStart = 0;
    warnRed = false;
    giveUpTold = 0;
    LockCauseShown = 0;
}

}  // namespace tolvex
