#include "machine/moves/MoveLoop.h"

#include <string>

#include "base/Log.h"
#include "comm/link/LinkState.h"
#include "comm/link/ComResult.h"
#include "comm/link/CommErrorLog.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkMessages.h"
#include "comm/link/Packets.h"
#include "comm/link/SendCommand.h"
#include "config/AxisAType.h"
#include "config/Glob.h"
#include "machine/moves/ABrake.h"
#include "machine/BusyResend.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/moves/MoveBlock.h"
#include "machine/moves/MoveLoopSteps.h"
#include "machine/moves/MovePollStamps.h"
#include "machine/OutputStates.h"
#include "machine/moves/Overrides.h"
#include "machine/moves/PositionReadback.h"
#include "machine/moves/ResumeAfterLinkError.h"
#include "machine/Positions.h"
#include "machine/SettleTime.h"
#include "machine/moves/StatusRegister6.h"
#include "platform/Clock.h"
#include "stats/StatsRecord.h"

namespace tolvex {

TMovePollStamps MovePollStamps;

namespace {

// Status register 6: the unit still has blocks to run.
constexpr unsigned kMovingBit = 0x40;

// b − a without overflow: the counters are the unit's and may be anything.
int64_t Diff(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(b) - static_cast<uint64_t>(a)); }

// The block's deltas as the unit counts them: Z the other way, and the A
// channel following another axis when A is not an axis of its own.
AxisSteps4 BlockDeltas() {
    AxisSteps4 d;
    d.X = Diff(CurSteps.X, DestSteps.X);
    d.Y = Diff(CurSteps.Y, DestSteps.Y);
    d.Z = Diff(DestSteps.Z, CurSteps.Z);
    d.A = Diff(CurSteps.A, DestSteps.A);
    switch (AxisATypeInUse()) {
        case AxisAFollowsX: d.A = d.X; break;
        case AxisAFollowsY: d.A = d.Y; break;
        case AxisAFollowsZ: d.A = d.Z; break;
        case AxisANone: d.A = 0; break;
        default: break;
    }
    return d;
}

// The brake is switched only for an own A axis whose brake output is wired,
// and only around straight blocks.
bool BrakeHandled(char letter) { return AxisATypeInUse() == AxisAOwn && ABrakeWired && letter == 'L'; }

void AddDistances(const AxisSteps4& d) {
    const Axis4& k = Glob.StepsPerMmIp1;
    Rstatistic.DistX += BlockMm(d.X, k[0]);
    Rstatistic.DistY += BlockMm(d.Y, k[1]);
    Rstatistic.DistZ += BlockMm(d.Z, k[2]);
    Rstatistic.DistA += BlockMm(d.A, k[3]);
}

// Runs `poll` when it is due; false when it left the link halted.
template <typename Poll>
bool TimedPoll(long double now, long double& stamp, int32_t interval, Poll poll) {
    if (!PollDue(now, stamp, interval)) return true;
    poll();
    if (Halted) return false;
    stamp = now;
    return true;
}

// The waiting steps of a pass, before the command is sent: the polls that
// are due, the operator's requests, the halt and the interrupt. False when
// the loop must end (the flags tell why). While an interrupt is served
// (`serving`) the axes already stop: the halt request is left to the
// handler, and the pending interrupt is the one it serves.
bool WaitStepsIp1(BusyAfterHalt& afterHalt, bool serving = false) {
    const long double now = static_cast<long double>(GetTickCount64ms());
    if (!TimedPoll(now, MovePollStamps.PositionIp1, Glob.PositionInterval, PollPositionIp1)) return false;
    if (Glob.IndexCom && !TimedPoll(now, MovePollStamps.StatusIp1, Glob.IndexComInterval, ReadStatusIp1)) return false;
    if (!TimedPoll(now, MovePollStamps.OverridesIp1, Glob.AIoTimer, ApplyAnalogOverrides)) return false;
    if (!ServeOperatorRequests(true)) return false;
    if (serving) return true;
    if (HaltRequest) {
        Log.AddSysLog("Flag:Halt Active", 0);
        HaltRequest = false;
        MoveStopped = true;
        // A busy unit must still get its halt: busy is never a refusal.
        if (SendUntilTaken(SendCommand, std::string(1, Glob.IpAdr) + "H") != 0) return false;
        afterHalt.HaltAccepted();
    }
    if (IntrPending) {
        MoveStopped = true;
        return false;
    }
    return true;
}

// Ip1's status register 6 until its bit 6 (moving) is clear: false when the
// wait ended otherwise. A unit that will not tell whether it still moves
// has not come to rest: Halted.
bool WaitBit6ClearIp1(bool serving, const SettleTimer* bound) {
    const std::string status = std::string(1, Glob.IpAdr) + "SR6";
    BusyAfterHalt afterHalt;
    for (;;) {
        if (!WaitStepsIp1(afterHalt, serving)) return false;
        const uint8_t r = SendCommand(status);
        if (r >= 2) {
            Halted = true;
            return false;
        }
        // The answer that carries the interrupt may come after the axes stopped.
        if (!serving && IntrPending) {
            MoveStopped = true;
            return false;
        }
        if (r == 0 && (Sr6Register(LastAnswer) & kMovingBit) == 0) return true;
        if (afterHalt.GiveUp()) return false;
        if (bound && bound->Over()) {
            Halted = true;
            return false;
        }
        SleepMs(kStillMovingPauseMs);
    }
}

// After a busy answer: false when the wait must end.
bool BusyWaitGoesOn(BusyAfterHalt& afterHalt) {
    if (IntrPending) {
        MoveStopped = true;
        return false;
    }
    if (afterHalt.GiveUp()) return false;
    SleepMs(kMoveBusyPauseMs);
    return true;
}

// Times a job's block given up for the link is sent again after the unit
// showed it never ran it.
constexpr int kBlockResends = 3;

bool LinkFault(uint8_t r) { return r >= ComUnreadable; }

// The report of the block's failure, held back while the unit is asked
// whether it ran the block, is due: the job ends on it.
void ReportHeldFailure(uint8_t report, int detailMsg) {
    ComErrReport = report;
    LinkFailure.detailMsg = detailMsg;
    ShowCommError(LinkFailure.code, LinkFailure.unit, LinkFailure.port, LinkFailure.baud);
}

// A job's block the link gave up on: the unit, asked where it stands once
// its axes rest, tells whether it ran it. A block it never ran may be sent
// again; one whose fate it cannot tell never is: the job ends with Halted
// and the cause in LinkFailure. True when the block is to be taken as run,
// false with `again` when it is to be sent again.
bool BlockRanAfterLinkFailure(uint8_t report, bool& again) {
    const TLinkFailure failure = LinkFailure;
    const BlockFate fate = GivenUpBlockFateIp1(CurSteps, DestSteps);
    LinkFailure = failure;
    again = false;
    switch (fate) {
        case BlockFate::Ran: break;
        case BlockFate::NotRun: again = true; break;
        case BlockFate::Unknown: ReportHeldFailure(report, kMsgBlockFateUnknown); break;
        case BlockFate::OffPath: ReportHeldFailure(report, kMsgBlockOffPath); break;
    }
    if (again || fate == BlockFate::Ran) {
        // Mended: no later end of the job may name it as its cause.
        LinkFailure = TLinkFailure{};
        ComErrReport = report;
        Halted = false;
        return fate == BlockFate::Ran;
    }
    // Its fate stays unknown: nothing of the job may follow it.
    LatchGiveUp(failure.command, failure.code);
    Halted = true;
    return false;
}

}  // namespace

void SendMoveIp1(char letter) {
    // After a give-up the program's position may not be the unit's: a block
    // built from it (a flush sends what the lost one was) could run twice.
    // No block goes out until the operation that gave up has stopped.
    if (GiveUpLatched()) {
        Halted = true;
        return;
    }
    BusyAfterHalt afterHalt;
    int resends = 0;
    for (;;) {
        if (!WaitStepsIp1(afterHalt)) return;

        const AxisSteps4 d = BlockDeltas();
        // A move against a brake that did not open would drag or stall the
        // axis: the block waits for the next try.
        if (BrakeHandled(letter) && d.A != 0 && OutputStates.ABrakeEngaged && !ABrakeRelease()) {
            Halted = true;
            return;
        }

        // A job's block sent on its own can be asked after: its failure is
        // reported only when the unit cannot tell whether it ran it.
        const bool askable = JobInProgress && !PacketsActive && resends < kBlockResends;
        const uint8_t report = ComErrReport;
        if (askable) {
            ComErrReport = 0;
            LinkFailure = TLinkFailure{};
        }
        const uint8_t r = SendCommand(MoveBlock(Glob.IpAdr, letter, d));
        if (askable && r >= 2 && Halted && LinkFailure.failed) {
            // The unit refused the block: nothing to ask.
            if (!LinkFault(r)) {
                ReportHeldFailure(report, 0);
                return;
            }
            bool again = false;
            if (!BlockRanAfterLinkFailure(report, again)) {
                if (!again) return;
                ++resends;
                continue;
            }
        } else {
            ComErrReport = report;
            if (r >= 2) return;
        }
        if (r == 1) {
            if (!BusyWaitGoesOn(afterHalt)) return;
            continue;
        }

        if (BrakeHandled(letter) && d.A == 0 && !OutputStates.ABrakeEngaged) ABrakeEngage();
        AddDistances(d);
        PrevSteps = CurSteps;
        CurSteps = DestSteps;
        CmdPosMm = StepsToMmIp1(CurSteps);
        return;
    }
}

void WaitMoveEndIp1() { WaitBit6ClearIp1(false, nullptr); }

bool MovePairToEndIp1() {
    const bool stoppedBefore = MoveStopped;
    MoveStopped = false;
    SendMoveIp1('L');
    if (!Halted) SendMoveIp1('L');
    if (!Halted && !MoveStopped && !IntrPending) WaitMoveEndIp1();
    MoveStopped = MoveStopped || stoppedBefore;
    return !Halted;
}

bool WaitStandstillIp1() {
    // A stop runs out within the longest deceleration: the wait needs no
    // halt of its own to end.
    const SettleTimer settling;
    return WaitBit6ClearIp1(true, &settling);
}

bool WaitRunOutIp1() {
    const std::string status = std::string(1, Glob.IpAdr) + "SR6";
    BusyAfterHalt afterHalt;
    // Since the counters were last seen to change: a unit that says it
    // moves while they stand still gets nowhere.
    SettleTimer still;
    bool seen = false;
    AxisSteps4 last;
    for (;;) {
        if (!WaitStepsIp1(afterHalt)) break;
        const uint8_t r = SendCommand(status);
        if (r >= 2) {
            Halted = true;
            return false;
        }
        if (IntrPending) {
            MoveStopped = true;
            break;
        }
        if (r == 0 && (Sr6Register(LastAnswer) & kMovingBit) == 0) return true;
        if (afterHalt.GiveUp()) return false;
        if (still.Over()) {
            // Read only now: a unit that runs out its blocks answers at once.
            PollPositionIp1();
            if (Halted) return false;
            // A busy poll the halt cut short read nothing: the halt first.
            if (HaltRequest) continue;
            if (!seen || LastReadSteps != last) {
                seen = true;
                last = LastReadSteps;
                still.Restart();
            } else {
                // Stopped before anything is concluded from where it stands.
                MoveStopped = true;
                SendUntilTaken(SendCommand, std::string(1, Glob.IpAdr) + "H", {nullptr, false, false, false});
                Halted = false;
                WaitStandstillIp1();
                Halted = true;
                return false;
            }
        }
        SleepMs(kStillMovingPauseMs);
    }
    // The operator's halt or an interrupt stopped the axes: they may coast.
    return !Halted && WaitStandstillIp1();
}

uint8_t SendWhileBusyIp1(const std::string& command) {
    BusyAfterHalt afterHalt;
    uint8_t r = SendCommand(command);
    while (r == 1) {
        if (!BusyWaitGoesOn(afterHalt) || !WaitStepsIp1(afterHalt)) return 1;
        r = SendCommand(command);
    }
    return r;
}

}  // namespace tolvex
