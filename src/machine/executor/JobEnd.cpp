#include <cstdlib>
#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "comm/link/LinkState.h"
#include "comm/link/Packets.h"
#include "comm/link/SendCommand.h"
#include "config/AxisAType.h"
#include "config/Glob.h"
#include "machine/indepz/IndepZControl.h"
#include "machine/IndepZState.h"
#include "machine/executor/JobRun.h"
#include "machine/executor/JobWindow.h"
#include "machine/interrupt/LineSteps.h"
#include "machine/MachineFlags.h"
#include "machine/moves/MoveLoopSteps.h"
#include "machine/moves/Overrides.h"
#include "machine/interrupt/ParkPosition.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "machine/ProgramState.h"
#include "machine/SpindleSeam.h"
#include "machine/executor/WorkTime.h"
#include "machine/states/ActivityStates.h"
#include "stats/StateTags.h"
#include "tools/ToolQueries.h"
#include "machine/io/OwedOutputs.h"
#include "machine/io/UnitCapabilities.h"

namespace tolvex {
namespace {

// A unit that keeps refusing the override reset would restart the end
// sequence for ever; this many restarts, then the run fails.
constexpr int kMaxEndRestarts = 3;

// An own rotary A brought within one turn before parking.
void ReduceAxisA() {
    if (AxisATypeInUse() != AxisAOwn) return;
    const int64_t reduced = AxisAWithinTurn(CurSteps.A);
    if (reduced == CurSteps.A) return;
    if (!FlushToStandstill()) return;
    if (SendIp1("NA" + std::to_string(reduced))) CurSteps.A = DestSteps.A = reduced;
    ReadPositionIp1();
}

// Steps 1 .. 9: false when the run must end without parking.
bool BeforeParking() {
    for (int restart = 0;; ++restart) {
        // The last cut ends before the spindle and the outputs go off: a
        // unit that holds blocks still runs it when it takes the flush.
        if (!FlushToStandstill()) return false;
        if (FeedOverrideHold) ClearStateRapid();
        UnitFeatures.NewGlobZAvailable = 0;
        OutputsOffExceptDisable();
        SpindleControl(SpindleOff, 1);
        if (Glob.IndepZUse) IndepZStop(true);
        Tools().CycleToolCheck();
        if (Halted) return false;
        if (AxisAIsExtruder(AxisATypeInUse())) {
            if (!FlushToStandstill()) return false;
            SendIp1("NA0");
        }
        ReduceAxisA();
        if (Halted) return false;
        DestSteps = ParkSteps(CurSteps);
        FeedOverrideAllowed = SpindleOverrideAllowed = false;
        // The override stays the program's until the unit takes the reset: a
        // lost "XM100" leaves the unit at the job's override.
        if (ResetFeedOverride(SendIp1)) return true;
        if (Halted || restart + 1 >= kMaxEndRestarts) {
            Log.AddSysLog("Err:Cycle end FAILED, XM100 refused");
            Halted = true;
            return false;
        }
    }
}

}  // namespace

bool EndOfProgram() {
    // No new global Z while the program ends; the unit's capability comes
    // back on every way out, so a halted end does not lose it.
    const uint8_t newGlobZ = UnitFeatures.NewGlobZAvailable;
    struct Restore {
        uint8_t value;
        ~Restore() { UnitFeatures.NewGlobZAvailable = value; }
    } restore{newGlobZ};
    if (!BeforeParking()) return false;
    const AxisSteps4 park = DestSteps;
    // An interrupt that comes once the axes stand at the park is still the
    // job's: it is served like one of the park move, and the end goes on
    // only from a read without one.
    do {
        if (!ParkAtSteps(park) || !Flush()) return false;
        ReadPositionIp1();
        if (Halted) return false;
    } while (IntrPending);
    if (OnYlpScreen() && ProgTool != 0) BookToolTime(true);
    return true;
}

void FinalCleanUp(bool completed) {
    // A packet kept for Continue goes with the job that ended without it.
    PacketsActive = PacketResendPending = false;
    PacketPos = 0;
    // A button pressed during the last send would switch after the outputs go off.
    ClearQueuedOperatorActions();
    SpindleControl(SpindleOff, 0);
    OutputsOffExceptDisable();
    // An output the unit never took the switch-off of stays on there: the
    // operator is told, and it goes off at the next contact.
    TellOwedOutputs();
    // Height control ends with the job on every way out: the next job's
    // torch start must find it off, not take it as engaged. A job that failed
    // may have left the head down (a start that found no sheet).
    if (Glob.IndepZUse && (IndepZTorchOn || !completed)) {
        // The stop's own waits must run even when the job ended halted.
        const bool halted = Halted;
        Halted = false;
        IndepZStop(true);
        Halted = Halted || halted;
    }
    IndepZTorchOn = false;
    MoveStopped = false;
    SendCommand(std::string(1, Glob.CntAdr) + "MD");
    ComTitle("Konec obrabeni G code");
    // Named, as every log of the run, after the controller that answered.
    Log.SaveComLog(Glob.ProgDir + "Logs/Obrab-" + FileNamePart(Glob.ControllerId) + ".log");
    SendCommand(std::string(1, Glob.IpAdr) + "?");
    MainJobWindow().RestoreAfterRun();
    MotionActive = JobInProgress = AutoRunActive = RapidMoveActive = false;
    if (ProgTool != 0 && !FirstToolPending) BookToolTime(false);
    if (OnYlpScreen()) WriteWorkTimeByLayer();
    else WriteWorkTimeByTool();
    RunEnabled = false;
}

}  // namespace tolvex
