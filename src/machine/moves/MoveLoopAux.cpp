/*
 * Runs one block loop and one wait-for-standstill loop for both auxiliary interpolators. An
 * AuxChannel ties either loop to one unit's address, send function, interrupt flag, positions and
 * distance totals. Each pass first polls and serves requests through AuxWaitSteps, then talks to
 * the unit. Positions and distances are updated only once a block is accepted, so a loop that ends
 * early leaves them as they were.
 */
#include "machine/moves/MoveLoopAux.h"

#include <cstdint>
#include <string>

#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "machine/BusyResend.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/moves/MoveBlock.h"
#include "machine/moves/MoveLoopSteps.h"
#include "machine/moves/MovePollStamps.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "machine/moves/StatusRegister6.h"
#include "platform/Clock.h"
#include "stats/StatsRecord.h"

namespace tolvex {
namespace {

// Everything that tells the Ip2 loop from the Ip3 loop.
struct AuxChannel {
    char TGlob::*address;
    uint8_t (*send)(const std::string&);
    void (*poll)();
    // The references bind to the global state itself: an interrupt raised during a send is seen at
    // once, and accepted positions are written straight to the shared records.
    bool& intrPending;
    AxisSteps4& dest;
    AxisSteps4& cur;
    AxisSteps4& prev;
    const Axis4& stepsPerMm;
    int64_t& distX;
    int64_t& distY;
    int64_t& distZ;
    int64_t& distA;
    long double& lastPoll;
};

// Status register 6: the unit still has blocks to run.
constexpr unsigned kMovingBit = 0x40;

// The waiting steps of a pass: the position poll when due, the operator's
// requests and the halt. False when the loop must end (the flags tell why).
bool AuxWaitSteps(const AuxChannel& ch, BusyAfterHalt& afterHalt) {
    const long double now = static_cast<long double>(GetTickCount64ms());
    if (PollDue(now, ch.lastPoll, Glob.PositionInterval)) {
        ch.poll();
        if (Halted) return false;
        // The stamp moves on only after a poll that left the link unhalted, so a failed poll stays
        // due.
        ch.lastPoll = now;
    }
    if (!ServeOperatorRequests(false)) return false;
    if (HaltRequest) {
        HaltRequest = false;
        MoveStopped = true;
        // The unit's halt is repeated while it answers busy. Once taken, it starts the time bound
        // that GiveUp checks later; the wait itself goes on.
        if (SendUntilTaken(ch.send, std::string(1, Glob.*ch.address) + "H") != 0) return false;
        afterHalt.HaltAccepted();
    }
    return !ch.intrPending;
}

void SendMoveAux(const AuxChannel& ch, char letter) {
    const char address = Glob.*ch.address;
    BusyAfterHalt afterHalt;
    for (;;) {
        if (!AuxWaitSteps(ch, afterHalt)) return;

        // Built afresh on each pass, since requests are served between tries. From 100 to 250 the
        // delta is 150.
        const AxisSteps4 delta{ch.dest.X - ch.cur.X, ch.dest.Y - ch.cur.Y, ch.dest.Z - ch.cur.Z, ch.dest.A - ch.cur.A};
        const uint8_t result = ch.send(MoveBlock(address, letter, delta));
        if (result >= 2) return;
        if (result == 1) {
            // GiveUp is true only when a halt was accepted and its settling time has run out;
            // without a halt, a busy unit is offered the block again without limit.
            if (ch.intrPending || afterHalt.GiveUp()) return;
            SleepMs(kMoveBusyPauseMs);
            continue;
        }
        // Totals grow by whole millimetres of travel regardless of direction: -240 steps at 100
        // steps per mm add 2.
        ch.distX += BlockMm(delta.X, ch.stepsPerMm[0]);
        ch.distY += BlockMm(delta.Y, ch.stepsPerMm[1]);
        ch.distZ += BlockMm(delta.Z, ch.stepsPerMm[2]);
        ch.distA += BlockMm(delta.A, ch.stepsPerMm[3]);
        // The old position must be saved before cur is overwritten, or prev would equal the
        // destination.
        ch.prev = ch.cur;
        ch.cur = ch.dest;
        return;
    }
}

void WaitMoveEndAux(const AuxChannel& ch) {
    const std::string status = std::string(1, Glob.*ch.address) + "SR6";
    BusyAfterHalt afterHalt;
    for (;;) {
        if (!AuxWaitSteps(ch, afterHalt)) return;
        const uint8_t r = ch.send(status);
        if (r >= 2) {
            Halted = true;
            return;
        }
        // Tested before the moving bit, because the interrupt may have come up during the send;
        // the flag stays set for the caller.
        if (ch.intrPending) return;
        if (r == 0 && (Sr6Register(LastAnswer) & kMovingBit) == 0) return;
        if (afterHalt.GiveUp()) return;
        SleepMs(kStillMovingPauseMs);
    }
}

AuxChannel Ip2Channel() {
    TRstatistic& s = Rstatistic;
    return {&TGlob::Ip2Adr, SendCommandIp2, PollPositionIp2, IntrPendingIp2,
            DestStepsIp2,   CurStepsIp2,    PrevStepsIp2,    Glob.StepsPerMmIp2,
            s.DistX2,       s.DistY2,       s.DistZ2,        s.DistA2,
            MovePollStamps.PositionIp2};
}

AuxChannel Ip3Channel() {
    TRstatistic& s = Rstatistic;
    return {&TGlob::Ip3Adr, SendCommandIp3, PollPositionIp3, IntrPendingIp3,
            DestStepsIp3,   CurStepsIp3,    PrevStepsIp3,    Glob.StepsPerMmIp3,
            s.DistX3,       s.DistY3,       s.DistZ3,        s.DistA3,
            MovePollStamps.PositionIp3};
}

}  // namespace

void SendMoveIp2(char letter) { SendMoveAux(Ip2Channel(), letter); }
void SendMoveIp3(char letter) { SendMoveAux(Ip3Channel(), letter); }
void WaitMoveEndIp2() { WaitMoveEndAux(Ip2Channel()); }
void WaitMoveEndIp3() { WaitMoveEndAux(Ip3Channel()); }

}  // namespace tolvex
