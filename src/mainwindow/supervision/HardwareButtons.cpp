/*
 * Turns presses of the machine's physical buttons into a PLC event, homing with parking, or the
 * start of machining. Each timer round polls the configured buttons in turn; a press stops the
 * timer, waits for the release, runs the action and starts the timer again. A poll that does not
 * end in a release returns without touching the timer or the control buttons again.
 */
#include "mainwindow/supervision/HardwareButtons.h"

#include <string>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "mainwindow/common/MsgUserButtons.h"
#include "machine/checks/CtrlInputCheck.h"
#include "config/Glob.h"
#include "config/UnitAddress.h"
#include "base/MsgTable.h"
#include "lang/NamedTexts.h"
#include "machine/ButtonPress.h"
#include "machine/MachineFlags.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "machine/interrupt/ParkPosition.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "mainwindow/window/MachineReference.h"
#include "base/Operator.h"
#include "mainwindow/cycle/MachiningCycle.h"
#include "mainwindow/panel/MachineButtonSet.h"

namespace tolvex {
namespace {

// The timer is stopped (and with it every other poll) before the release is
// awaited; `saveButtons` also saves and disables the control buttons.
ButtonPress ServePress(int unit, int input, bool saveButtons) {
    return ServeButtonPress(unit, input, ButtonPollBusy, [saveButtons] {
        Op().Show(Display::PollTimer, "0");
        if (saveButtons) {
            CtrlBtnSave();
            CtrlBtnDisab();
        }
    });
}

}  // namespace

void PollUserPlcButton(int n) {
    if (ButtonPollBusy || n < 1 || n > 16 || !UsrPlcBtnEnabled(n)) return;
    if (ServePress(Glob.InUsrPlcAdr[n], Glob.InUsrPlcNum[n], true) != ButtonPress::Released) return;
    CtrlBtnRestore();
    // While the event runs this button stays disabled, and the check at the top turns its polls
    // away until UsrPlcBtnEnab.
    UsrPlcBtnDisab(n);
    const int event = UserPlcEventBase + Glob.InUsrPlcEvent[n];
    const std::string heading = StrOutIntUserEvent + std::to_string(Glob.InUsrPlcEvent[n]);
    // The event is repeated only if it failed, PlcErrStopMach is set and the operator chose Retry;
    // without that flag a failure ends the loop without a question.
    while (!RunPlcEvent(event) && RPlc.PlcErrStopMach &&
           ChoiceAfterFailedEvent(event, heading) == OutRetryChoice::Retry) {
    }
    UsrPlcBtnEnab(n);
    Op().Show(Display::PollTimer, "1");
}

void PollHomeButton() {
    if (ButtonPollBusy) return;
    if (Glob.InRunRefAdr > 0 && UnitAddress(Glob.InRunRefAdr) == NotUsedMarker()) {
        // Clearing the use flag makes PollHardwareButtons pass over this button, so the message
        // does not return with every round.
        Glob.InputRunRef = 0;
        Log.AddSysLog("Err:No unit for btn Home machine", 6046);
        ShowMsg(Msg(240), MkError, MbOk);
        return;
    }
    if (ServePress(Glob.InRunRefAdr, Glob.InRunRefNum, true) != ButtonPress::Released) return;
    // Unlike for a user button, the control buttons stay disabled until the whole homing is over.
    HomeAndPark(true);
    CtrlBtnRestore();
    Op().Show(Display::PollTimer, "1");
}

void PollCycleStartButton() {
    if (ButtonPollBusy) return;
    // The control buttons are not saved or disabled here, so there is nothing to restore
    // afterwards.
    if (ServePress(Glob.InStartAdr, Glob.InStartNum, false) != ButtonPress::Released) return;
    ObrabMnuClick();
    // Every way out of the start leaves the supervision running.
    Op().Show(Display::PollTimer, "1");
}

void PollHardwareButtons() {
    for (int n = 1; n <= 16; ++n)
        if (Glob.InputUsrPlc[n] && Glob.InUsrPlcAdr[n] != -1 && Glob.InUsrPlcEvent[n] > 0) PollUserPlcButton(n);
    if (Glob.InputRunRef && Glob.InRunRefAdr != -1) PollHomeButton();
    if (Glob.InputStart && Glob.InStartAdr != -1) PollCycleStartButton();
}

}  // namespace tolvex
