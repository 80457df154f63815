/*
 * Polls the wired buttons and starts what belongs to them: a user PLC event, homing or the
 * machining cycle. A handler reads its unit once, and on a press it waits for the release before
 * it acts, so holding a button cannot start its action repeatedly. ButtonPollBusy is shared by the
 * handlers and turns away a nested poll from the first read until the release. A read that leaves
 * Halted set abandons the press.
 */
#include "ui/main/HardwareButtons.h"

#include <cstdint>
#include <string>

#include "app/Log.h"
#include "app/MessageBox.h"
#include "app/MsgUserButtons.h"
#include "comm/CtrlInputCheck.h"
#include "config/Glob.h"
#include "config/UnitAddress.h"
#include "lang/MsgTable.h"
#include "lang/NamedTexts.h"
#include "machine/InputWords.h"
#include "machine/MachineFlags.h"
#include "machine/MotionSequences.h"
#include "machine/OutRetryDialog.h"
#include "machine/ParkPosition.h"
#include "plc/PlcRecord.h"
#include "plc/PlcSeam.h"
#include "ui/main/MainWindowSteps.h"

namespace tolvex {
namespace {

constexpr int kUserEventBase = 228;

// The levels word gives the state that means pressed, so an input may be active high or low. With
// mask 0x0004 and levels 0x0000, the button is pressed while bit 2 of the inputs reads 0.
bool IsPressed(uint16_t inputs, uint16_t levels, uint16_t mask) { return (inputs & mask) == (levels & mask); }

// Reads the button's unit once; false when it is not pressed or the read
// failed. The busy mark is left set only for a press.
bool ReadPress(int unit, int input, uint16_t& levels) {
    ButtonPollBusy = true;
    uint16_t inputs = 0;
    ReadUnitInputsAndLevels(unit, inputs, levels);
    // Only the low four bits of the input number pick the bit, so input 18 tests bit 2.
    if (Halted || !IsPressed(inputs, levels, static_cast<uint16_t>(1u << (input & 15)))) {
        ButtonPollBusy = false;
        return false;
    }
    return true;
}

// Every read is one exchange with the unit, so the wait ends with the release
// or with a failed read (Halted).
bool AwaitRelease(int unit, int input, uint16_t levels) {
    const uint16_t mask = static_cast<uint16_t>(1u << (input & 15));
    for (;;) {
        // Only the inputs are read again; the levels from the press are reused, so press and
        // release are judged by the same rule.
        const uint16_t inputs = ReadUnitInputs(unit);
        if (Halted) {
            ButtonPollBusy = false;
            return false;
        }
        if (!IsPressed(inputs, levels, mask)) break;
    }
    ButtonPollBusy = false;
    return true;
}

}  // namespace

void PollUserPlcButton(int n) {
    if (ButtonPollBusy || n < 1 || n > 16 || !UsrPlcBtnEnabled[n]) return;
    const int unit = Glob.InUsrPlcAdr[n];
    const int input = Glob.InUsrPlcNum[n];
    uint16_t levels = 0;
    if (!ReadPress(unit, input, levels)) return;
    WindowStep(IntTimerTarget, "0");
    WindowStep(CtrlBtnSaveTarget);
    if (!AwaitRelease(unit, input, levels)) return;
    WindowStep(CtrlBtnRestoreTarget);
    // ButtonPollBusy is already clear here, so this flag is what keeps a poll made during the
    // event from starting the same button again.
    UsrPlcBtnEnabled[n] = false;
    const int event = Glob.InUsrPlcEvent[n] + kUserEventBase;
    const std::string heading = StrOutIntUserEvent + std::to_string(Glob.InUsrPlcEvent[n]);
    // The event is repeated only when it fails, PlcErrStopMach is set and the operator chooses
    // Retry; a failure without that flag ends the loop without a question. A configured event 3
    // runs as 231 but is shown as 3.
    while (!RunPlcEvent(event) && RPlc.PlcErrStopMach &&
           ChoiceAfterFailedEvent(event, heading) == OutRetryChoice::Retry) {
    }
    UsrPlcBtnEnabled[n] = true;
    WindowStep(IntTimerTarget, "1");
}

void PollHomeButton() {
    if (ButtonPollBusy) return;
    // Clearing InputRunRef makes PollHardwareButtons skip this button from now on, so the message
    // does not return with each poll.
    if (Glob.InRunRefAdr > 0 && UnitAddress(Glob.InRunRefAdr) == NotUsedMarker()) {
        Glob.InputRunRef = 0;
        Log.AddSysLog("Err:No unit for btn Home machine", 6046);
        ShowMsg(Msg(240), MkError, MbOk);
        return;
    }
    const int unit = Glob.InRunRefAdr;
    const int input = Glob.InRunRefNum;
    uint16_t levels = 0;
    if (!ReadPress(unit, input, levels)) return;
    WindowStep(IntTimerTarget, "0");
    WindowStep(CtrlBtnSaveTarget);
    if (!AwaitRelease(unit, input, levels)) return;
    WindowStep(StopBtnEnabTarget);
    if (RunMachineReference(0)) {
        MachineHomed = true;
        // Runs only after a successful reference. ParkIndepZ comes before the move to the park
        // position, and either step is skipped when its position is already reached.
        if (!IsIndepZParked()) ParkIndepZ();
        if (!IsAtParkPosition()) MoveToParkPosition();
    }
    WindowStep(CtrlBtnRestoreTarget);
    WindowStep(IntTimerTarget, "1");
}

void PollCycleStartButton() {
    if (ButtonPollBusy) return;
    const int unit = Glob.InStartAdr;
    const int input = Glob.InStartNum;
    uint16_t levels = 0;
    if (!ReadPress(unit, input, levels)) return;
    WindowStep(IntTimerTarget, "0");
    if (!AwaitRelease(unit, input, levels)) return;
    WindowStep(ObrabTarget);
}

void PollHardwareButtons() {
    for (int n = 1; n <= 16; ++n)
        if (Glob.InputUsrPlc[n] && Glob.InUsrPlcAdr[n] != -1 && Glob.InUsrPlcEvent[n] > 0) PollUserPlcButton(n);
    if (Glob.InputRunRef && Glob.InRunRefAdr != -1) PollHomeButton();
    if (Glob.InputStart && Glob.InStartAdr != -1) PollCycleStartButton();
}

}  // namespace tolvex
