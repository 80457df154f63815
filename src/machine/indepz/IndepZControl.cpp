#include "machine/indepz/IndepZControl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "machine/indepz/IndepZMoves.h"
#include "base/Log.h"
#include "base/MainWindowControls.h"
#include "cam/JobSetValues.h"
#include "dialogs/MessageBox.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "comm/link/ComSlots.h"
#include "comm/link/CommandExchange.h"
#include "config/Glob.h"
#include "config/UnitAddress.h"
#include "base/MsgTable.h"
#include "machine/indepz/IndepZEmulation.h"
#include "machine/IndepZUnitLink.h"
#include "machine/IndepZState.h"
#include "machine/Kinematics.h"
#include "machine/homing/IndepZHalt.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/moves/PositionReadback.h"
#include "machine/moves/StatusRegister6.h"
#include "machine/moves/StopButton.h"
#include "machine/moves/UnitSetup.h"
#include "platform/Clock.h"
#include "stats/StateTags.h"

namespace tolvex {
namespace {

constexpr int kStopPollMs = 5;
// A stop ramp lasts well under a second.
constexpr uint64_t kStandBoundMs = 10000;

void RaiseHaltFlag() {
    HaltRequest = true;
    Log.AddSysLog("Sys:Flag HALT", 0);
}

}  // namespace

void EndHeightControlAfterFeed() {
    if (Glob.IndepZUse && !MoveStopped) IndepZStop(false);
}

bool IndepZWaitIdle(long double distanceMm) {
    const long double speed = Glob.IndepZVMax > 0 ? Glob.IndepZVMax : 1;
    const uint64_t bound = static_cast<uint64_t>(std::fabs(distanceMm) / speed * 1000) + 10000;
    const uint64_t start = GetTickCount64ms();
    // A wait that gives up leaves no one watching the head: it is halted
    // where it is and waited for until it stands.
    const auto giveUp = [] {
        HaltIndepZAxis();
        return false;
    };
    const std::string address(1, Glob.IndepZPosAdr);
    // A unit with room in its buffer takes the empty block behind the move
    // at once: only its status tells that the head stands, and only then is
    // the position read the one it keeps.
    bool emptyTaken = false;
    for (;;) {
        SleepMs(kStopPollMs);
        if (StopButtonPressed() || Halted) return giveUp();
        ReadPositionIndepZ();
        ProcessMessages();
        if (!emptyTaken) emptyTaken = IndepZAccepted("L0");
        unsigned status = 0;
        if (emptyTaken && ReadSR6Register(address, status) && (status & 0x40) == 0) {
            ReadPositionIndepZ();
            return true;
        }
        if (GetTickCount64ms() - start > bound) {
            Log.AddSysLog("Err:IndepZ axis move timeouted", 0);
            Halted = true;
            return giveUp();
        }
    }
}

namespace {

// After "H" the head slows down over its ramp and refuses a move meanwhile;
// the retract is measured from where it stands.
void WaitStanding() {
    const std::string address(1, Glob.IndepZPosAdr);
    const uint64_t start = GetTickCount64ms();
    while (TestSR6Bit6(address) && !Halted && GetTickCount64ms() - start < kStandBoundMs) {
        ProcessMessages();
        SleepMs(1);
    }
}

}  // namespace

bool IndepZAbsent() {
    const char address = Glob.IndepZPosAdr;
    return !Glob.IndepZUse || address == NotUsedMarker() || address == '\0';
}

bool IndepZSetUpMotion(long double speedMm) {
    const TGlob& g = Glob;
    return IndepZAccepted("D") && IndepZAccepted("T1") && IndepZAccepted(IndepZAccelCommand(g.IndepZAccTrans)) &&
           IndepZAccepted("VL" + std::to_string(IndepZSpeedValue(g.IndepZVMax)) + ",0,0,0") &&
           IndepZAccepted("VK") && IndepZAccepted("XM100") && IndepZAccepted(IndepZSpeedCommand(speedMm));
}

bool IndepZInit() {
    if (IndepZAbsent()) return true;
    Log.AddSysLog("Sys:Init IndepZAxis", 0);
    const TGlob& g = Glob;
    bool ok = IndepZOpenPort();
    if (ok) {
        IndepZExchange("H");
        ok = IndepZSetUpMotion(g.IndepZVMax) && InitInterruptMasksIndepZ();
    }
    if (ok) return true;
    Log.AddSysLog("Err:Init IndepZAxis FAILED (COM Err)", 1207);
    ShowMsg(Msg(173), MkError, MbOk);
    return false;
}

void IndepZStop(bool force) {
    // Mode 0 needs no unit: Ip1's Z carries the head.
    if (Glob.IndepZControl == 0) {
        if (Glob.IndepZUse && (IndepZTorchOn || force)) IndepZStopEmul(force);
        return;
    }
    if (IndepZAbsent()) return;
    if (!IndepZTorchOn && !force) return;
    // Owed until the head is seen up: every way out before that leaves it
    // where it may stand, down at the sheet.
    IndepZLiftOwed = true;
    const TGlob& g = Glob;
    Log.AddComLog(" [Indp] ;=== zacatek IndepZAxis stop ===");
    IndepZTimers.regEnabled = false;
    // The stop serves the operator's halt as often as not: a busy answer is
    // asked again whatever the halt request says.
    const BusyResendRules serving{nullptr, false, false, false};
    for (const std::string& command :
         {std::string("H"), std::string("D"), IndepZAccelCommand(g.IndepZAccTrans), std::string("XA"),
          std::string("XM100"), IndepZSpeedCommand(g.IndepZVMax), std::string("SW0,00"), std::string("SW2,00")}) {
        IndepZExchange(command, serving);
        if (command == "H") WaitStanding();
    }
    ReadPositionIndepZ();
    // A retract reckoned from a position the unit did not give could drive
    // the head into the sheet or the top of its travel: height control
    // ends, the head stays where it stands, and the halt is raised.
    if (!IndepZMoveFromKnownPosition("stop")) {
        MainWindow().SetPollTimer(true);
        RaiseHaltFlag();
        IndepZTorchOn = false;
        return;
    }
    // The job's traverse height above the material is a lift, but never beyond
    // the top of the travel.
    const long double d = (force || !g.IndepZUseRapidHeight)
                              ? -IndepZPosMm
                              : std::min(std::max(SetValues.PrejezdNadMat, g.IndepZRapidHeight), -IndepZPosMm);
    if (d < 0) {
        IndepZLiftOwed = false;
        // Nothing retracts, but the main window must poll its inputs again.
        MainWindow().SetPollTimer(true);
        RaiseHaltFlag();
        return;
    }
    // A retract the unit did not take leaves the head down: no end of
    // height control to report.
    // Whichever way the retract ends, height control is over: the main window
    // polls its inputs and buttons again, or nothing would switch it back on.
    const auto giveUp = [] {
        MainWindow().SetPollTimer(true);
        RaiseHaltFlag();
        IndepZTorchOn = false;
    };
    const std::string retract = IndepZExchange("L" + std::to_string(TruncFloat(d * g.IndepZKrNaMm)), serving);
    if (retract.empty() || retract[0] != '0') {
        Log.AddSysLog("Err:IndepZ axis retract not taken", 0);
        Halted = true;
        giveUp();
        return;
    }
    if (!IndepZWaitIdle(d)) {
        giveUp();
        return;
    }
    MainWindow().SetPollTimer(true);
    IndepZTorchOn = false;
    IndepZLiftOwed = false;
    Log.AddSysLog("Sys:IndepZ axis End", 0);
    Log.AddComLog(" [Indp] ;=== konec IndepZAxis stop ===");
    ClearStateHeightControl();
}

}  // namespace tolvex
