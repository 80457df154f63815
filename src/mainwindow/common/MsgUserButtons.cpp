/*
 * Lets user PLC buttons work while a message box waits. Each timer round goes through the
 * configured buttons, and a completed press runs its PLC event, repeated for as long as the
 * operator chooses Retry. A halt during a press ends the round at once and stops the timer.
 */
#include "mainwindow/common/MsgUserButtons.h"

#include <string>

#include "comm/link/LinkGuard.h"
#include "config/Glob.h"
#include "lang/NamedTexts.h"
#include "machine/ButtonPress.h"
#include "machine/io/MachineButtons.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"

namespace tolvex {

bool UsrBtnBusy = false;

namespace {

TUserButtonServices StandIns() { return {[] {}, [] {}}; }

TUserButtonServices services = StandIns();

enum class Served { NotPressed, Ran, Halted };

// RunUserInputEventDuringMsg for button n.
Served ServeButton(int n) {
    if (!UsrPlcBtnEnabled(n) || UsrBtnBusy) return Served::NotPressed;
    const ButtonPress press =
        ServeButtonPress(Glob.InUsrPlcAdr[n], Glob.InUsrPlcNum[n], UsrBtnBusy, [] { services.ctrlBtnSaveAndDisable(); });
    if (press == ButtonPress::NotPressed) return Served::NotPressed;
    if (press == ButtonPress::Failed) return Served::Halted;

    // Event number 3, for example, runs PLC event 231, while the heading shows the plain 3.
    const int event = UserPlcEventBase + Glob.InUsrPlcEvent[n];
    const std::string heading = StrOutIntUserEvent + std::to_string(Glob.InUsrPlcEvent[n]);
    for (;;) {
        services.ctrlBtnRestore();
        // The button stays disabled through the event and any retry dialog, so ServeButton turns
        // it away until the loop ends, whatever the outcome.
        UsrPlcBtnDisab(n);
        // With RPlc.Use off, a failed event ends the loop without a dialog.
        if (RunPlcEvent(event) || !RPlc.Use) break;
        if (ChoiceAfterFailedEvent(event, heading) != OutRetryChoice::Retry) break;
    }
    UsrPlcBtnEnab(n);
    return Served::Ran;
}

}  // namespace

TUserButtonServices& UserButtonServices() { return services; }

void ResetUserButtonServices() { services = StandIns(); }

bool MsgTimerTimer() {
    // The timer may fire inside a send's wait: the buttons are read next round.
    if (LinkBusy()) return true;
    for (int n = 1; n <= 16; ++n) {
        if (!Glob.InputUsrPlc[n] || Glob.InUsrPlcAdr[n] == -1 || Glob.InUsrPlcEvent[n] <= 0) continue;
        if (ServeButton(n) == Served::Halted) return false;
    }
    // While this mark is set ServeButton passes over every button, so a completed round clears it
    // for the next.
    UsrBtnBusy = false;
    return true;
}

}  // namespace tolvex
