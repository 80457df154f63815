#include "mainwindow/supervision/LinkRecovery.h"

#include "base/AppState.h"
#include "comm/link/LinkConnect.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkGuard.h"
#include "comm/link/LinkLoss.h"
#include "comm/link/LinkState.h"
#include "comm/link/SilentUnitCheck.h"
#include "comm/units/LinkStart.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "machine/interrupt/ParkPosition.h"
#include "machine/moves/PositionView.h"
#include "machine/Positions.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/sequences/UnitSetUp.h"
#include "machine/states/ActivityStates.h"
#include "machine/states/LinkLossState.h"
#include "mainwindow/window/HomingQuestion.h"
#include "mainwindow/window/MachineReference.h"
#include "platform/Clock.h"
#include "stats/StateLine.h"
#include "stats/StateTags.h"

namespace tolvex {
namespace {

uint64_t lastTryMs = 0;
bool recovering = false;

// The idle program only: a running action owns the link and the screen.
bool Idle() { return UiMode == UiIdle && !MoveRunning && !LinkBusy() && !recovering; }

// As the start asks: the homing question over where the machine stands.
void AskForHoming() {
    ReadPositionToView(CurPosMm);
    if (!AskHoming(HomingQuestionLines(CurPosMm, ParkTarget()))) return;
    ReferenceMnuClick();
}

}  // namespace

void ServeLostLink() {
    // An open link whose set-up failed is set up again at the reconnect's pace.
    const bool setUpPending = LinkOpen && !LinkLost && !UnitSetUpOk;
    if ((!LinkLost && !setUpPending) || !Idle()) return;
    if (LinkLost && !StateTagShown(StLinkLost)) SetStateReady();
    if (LinkLost && !Glob.YkcDetect) return;
    const uint64_t now = GetTickCount64ms();
    if (lastTryMs != 0 && now - lastTryMs < kReconnectEveryMs) return;
    lastTryMs = now;
    if (LinkLost) {
        recovering = true;
        const bool back = ReconnectLink();
        recovering = false;
        if (!back) return;
    }
    // The machine may have been power-cycled meanwhile: not homed, as
    // the line says, until the operator homes it, and its units hold none
    // of the start's set-up; another unit may answer on the port. The unit
    // may as well still run the job's blocks with its outputs on: it is
    // brought to rest first (SetUpUnitsAgain).
    SetStateReady();
    recovering = true;
    const bool setUp = SetUpUnitsAgain();
    recovering = false;
    SetStateReady();
    if (!setUp || !LinkOpen) return;
    lastTryMs = 0;
    AskForHoming();
    SetStateReady();
}

void WatchOpenLink() {
    if (!LinkOpen || ButtonPollBusy || LinkBusy()) return;
    ButtonPollBusy = true;
    const uint8_t report = ComErrReport;
    ComErrReport = 0;
    const uint32_t failures = LinkFailureCount;
    PingController();
    ComErrReport = report;
    ButtonPollBusy = false;
    CheckLinkAfterPoll(LinkFailureCount != failures);
}

void CheckLinkAfterPoll(bool failedNow) {
    if (failedNow) CheckSilentMainUnit();
    if (LinkLost && !StateTagShown(StLinkLost) && Idle()) SetStateReady();
}

void ResetLinkRecovery() {
    lastTryMs = 0;
    recovering = false;
}

}  // namespace tolvex
