/*
 * Turns the work and rapid lines of a program into blocks for the main interpolator. A line is
 * parsed into ProgPoint, converted to steps, given its A value by the knife or extruder rules, and
 * sent with SendMoveIp1. The speed value is worked out from the start and the target and goes out
 * before the block it belongs to. LastSpeedValue and LastBValue remember what was sent, and
 * CornerLetter picks a block's letter from three consecutive points.
 */
#include "machine/ProgramMoves.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "app/Log.h"
#include "app/Numbers.h"
#include "comm/LinkState.h"
#include "config/AxisAType.h"
#include "config/Glob.h"
#include "job/GcodeWords.h"
#include "job/Geometry4.h"
#include "machine/CornerSpeed.h"
#include "machine/IpOutputs.h"
#include "machine/Kinematics.h"
#include "machine/LineSteps.h"
#include "machine/MachineFlags.h"
#include "machine/MoveLoop.h"
#include "machine/OutputSettings.h"
#include "machine/OutputStates.h"
#include "machine/Overrides.h"
#include "machine/Positions.h"
#include "machine/ProgramState.h"
#include "machine/UnitSetup.h"
#include "stats/StateTags.h"
#include "tools/ToolQueries.h"

namespace tolvex {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr int64_t kKnifeLiftSteps = 500;
constexpr long double kExtruderDegPerMm = 0.01L;

long double StepsPerDegree() { return Glob.StepsPerMmIp1[3]; }

bool Stopped() { return Halted || IntrPending; }

// One linear block and the empty block after it, each with interrupt service.
bool BlockAndFlush() { return Flush() && Flush(); }

// The extruder's advance for a path of the length between the two positions.
int64_t ExtruderAdvance(const AxisSteps4& from, const AxisSteps4& to) {
    const long double d = Distance3D(StepsToMmIp1(from), StepsToMmIp1(to));
    // A path of 100 mm turns A by 1 degree, that is by StepsPerDegree() steps.
    return TruncFloat(d * kExtruderDegPerMm * StepsPerDegree());
}

// The knife turns towards the cut before the move: during it when the turn
// is small, else lifted, turned where it stands and lowered again.
bool TurnKnife() {
    // A move without X or Y travel has no direction to turn the knife towards.
    if (DestSteps.X == CurSteps.X && DestSteps.Y == CurSteps.Y) return true;
    const long double turn = KnifeTurn(CurSteps, DestSteps);
    const int64_t turnSteps = TruncFloat(turn * StepsPerDegree());
    if (std::fabs(turn) <= Glob.MaxTangAngle) {
        DestSteps.A = CurSteps.A + turnSteps;
        return true;
    }
    const AxisSteps4 target = DestSteps;
    // CurSteps follows each accepted block, so the height to come back to is kept before the lift.
    const AxisSteps4 down = CurSteps;
    DestSteps = CurSteps;
    DestSteps.Z += kKnifeLiftSteps;
    // No other V is sent here for the turn and the lowering.
    const int32_t v = MoveSpeedIp1(CurSteps, DestSteps, true, Glob.DefaultRychloposuv);
    if (!SendIp1("V" + std::to_string(v))) return false;
    LastSpeedValue = v;
    if (!BlockAndFlush()) return false;
    DestSteps = CurSteps;
    DestSteps.A += turnSteps;
    if (!BlockAndFlush()) return false;
    DestSteps = down;
    // A is taken from where the turn ended; with the saved value the lowering would turn the knife
    // back.
    DestSteps.A = CurSteps.A;
    if (!BlockAndFlush()) return false;
    DestSteps = target;
    DestSteps.A = CurSteps.A;
    return true;
}

// One rapid block to `to`; false when the rapid move must stop.
bool RapidBlock(const AxisSteps4& to) {
    const int32_t v = MoveSpeedIp1(CurSteps, to, true, Glob.DefaultRychloposuv);
    if (!SendIp1("V" + std::to_string(v))) return false;
    LastSpeedValue = v;
    DestSteps = to;
    SendMoveIp1('L');
    return !Stopped();
}

bool SameXYA(const AxisSteps4& a, const AxisSteps4& b) { return a.X == b.X && a.Y == b.Y && a.A == b.A; }

bool ExtruderMove(const char* title, long double distance, long double speed) {
    ComTitle(title);
    if (!Flush()) return false;
    DestSteps = CurSteps;
    // The sign of the distance gives the direction: at 100 steps per degree, -2 moves A by -200
    // steps.
    DestSteps.A += RoundHalfEven(distance * StepsPerDegree());
    const int32_t v = MoveSpeedIp1(CurSteps, DestSteps, false, speed);
    // The extruder's own acceleration and speed for this move only.
    if (!SendIp1("A" + std::to_string(Glob.AxisAAcc)) || !SendIp1("V" + std::to_string(v))) return false;
    const bool moved = BlockAndFlush();
    // Runs after a failed block too. LastSpeedValue was not overwritten with v, so it still holds
    // the speed to return to.
    SendIp1("A" + std::to_string(LastAccelValue));
    SendIp1("V" + std::to_string(LastSpeedValue));
    return moved;
}

}  // namespace

long double KnifeTurn(const AxisSteps4& from, const AxisSteps4& to) {
    const long double heading = static_cast<long double>(from.A) / StepsPerDegree();
    // Each axis is divided by its own scale, because with unequal scales an angle taken from raw
    // steps would be wrong.
    const long double dx = static_cast<long double>(to.X - from.X) / Glob.StepsPerMmIp1[0];
    const long double dy = static_cast<long double>(to.Y - from.Y) / Glob.StepsPerMmIp1[1];
    long double turn = std::atan2(dy, dx) * 180 / kPi - heading;
    // A can have wound up over several turns, so whole turns are removed first and the rest is
    // brought into the range above -180 up to 180. With the knife at 350 and the cut at 10
    // degrees, -340 becomes 20, the short way round.
    turn = std::fmod(turn, 360.0L);
    if (turn > 180) turn -= 360;
    if (turn <= -180) turn += 360;
    return turn;
}

void AddToolWear(long double mm) {
    const int tool = Glob.AktTool;
    // Wear is counted only with automatic tool change on and for tools 1 to 64; a tool with a
    // maximum life of 0 gathers none.
    if (!Glob.RVymenaNastroje.AutomatickaVymena || tool < 1 || tool > 64) return;
    if (Tools().ToolsMaxLive(tool) > 0) Tools().AddToolUsedLive(tool, mm);
}

// Repeats the block as long as ServeAfterStep asks for it. The speed is worked out anew each
// round, since CurSteps may differ after an interrupt.
bool SendWorkBlock(char letter) {
    for (;;) {
        bool again = false;
        if (!Glob.JobWithoutRotaryFeed) {
            const int32_t v = MoveSpeedIp1(CurSteps, DestSteps, false, ProgFeedWord);
            if (!SendIp1("V" + std::to_string(v))) {
                // A refused V ends the block unless the interrupt service succeeds and also wants
                // a repeat.
                if (!ServeAfterStep(again) || !again) return false;
                continue;
            }
            LastSpeedValue = v;
        }
        SendMoveIp1(letter ? letter : CornerLetter(DestSteps, CurSteps, PrevSteps));
        if (!ServeAfterStep(again)) return false;
        if (!again) return true;
    }
}

bool WorkMove(std::string_view command, NcLine line) {
    OutputJustOn = false;
    // The parser works on a copy, so a line it rejects leaves ProgPoint unchanged.
    AxisPos4 target = ProgPoint;
    if (!ParsePointLine(command, std::abs(Glob.AktTool), target)) return false;
    ProgPoint = target;
    // Measured before PathPoint takes the new target; afterwards the distance would be 0.
    AddToolWear(Distance3D(PathPoint, target));
    PathPoint = target;
    // The conversion below overwrites DestSteps, and the extruder's advance has to be added to the
    // A of the target before it.
    const AxisSteps4 previous = DestSteps;
    DestSteps = LocalMmToStepsIp1(target);
    if (Glob.XYOnlyMachine) DestSteps.Z = CurSteps.Z;
    if (Glob.AxisAType == AxisAKnife && !TurnKnife()) return false;
    if (Glob.AxisAType == AxisAExtruder) DestSteps.A = previous.A + ExtruderAdvance(CurSteps, DestSteps);
    LineTargetSteps = DestSteps;

    const char start = CornerLetter(DestSteps, CurSteps, PrevSteps);
    char end = 'L';
    if (FindNextMove(line.Next(), target, NextSteps)) {
        if (Glob.XYOnlyMachine) NextSteps.Z = CurSteps.Z;
        end = CornerLetter(NextSteps, DestSteps, CurSteps);
        SetCornerSpeed();
    }
    // Reached with an 'L' corner or when no next move was found. Such a line ends with a Flush,
    // while any other letter lets the next line follow without one.
    if (end == 'L') {
        LastBValue = 100;
        SendIp1("B100");
    }
    if (Halted) return false;
    if (!SendWorkBlock(start)) return false;
    return end == 'L' ? Flush() : true;
}

void RapidMove() {
    const AxisSteps4 target = DestSteps;
    LastBValue = 100;
    if (SendIp1("B100")) {
        AxisSteps4 first = target;
        if (target.Z < CurSteps.Z) {
            // Down: across at the height the tool has, then down.
            first.Z = CurSteps.Z;
            // From X 0, Z 1000 to X 400, Z 200 the first block goes to X 400 at Z 1000 and the
            // second down to Z 200. A failed travel block skips the descent.
            if (SameXYA(first, CurSteps) || RapidBlock(first)) RapidBlock(target);
        } else {
            // Up or level: clear the work first, then across.
            first = CurSteps;
            first.Z = target.Z;
            if (first.Z == CurSteps.Z || RapidBlock(first))
                if (!SameXYA(target, CurSteps)) RapidBlock(target);
        }
    }
    // The blocks above may have left an intermediate point in DestSteps.
    DestSteps = target;
}

bool RapidLine(std::string_view command) {
    OutputJustOn = false;
    Log.AddComLog(std::string(CurLineText));
    if (!Flush()) return false;
    FeedOverrideHold = 1;
    RapidMoveActive = true;
    if (Glob.Laser[0].AutoStart && OutputStates.LaserOn[0] && OutputSettings.AxisDisableAlter != 1) SetLaserOff();
    SetStateRapid();
    SetSpeedModeVNIp1();
    ComTitle("Rychloposuv");
    if (!SendIp1("XM100")) return false;
    // The flag is set only after a successful retract and keeps the next rapid line from
    // retracting again.
    if (Glob.AxisAType == AxisAExtruder && !ExtruderRetracted) {
        if (!ExtruderRetract()) return false;
        ExtruderRetracted = true;
    }
    PathPoint = ProgPoint;
    AxisPos4 target = ProgPoint;
    if (!ParsePointLine(command, Glob.AktTool, target)) return false;
    ProgPoint = PathPoint = target;
    AxisSteps4 dest = LocalMmToStepsIp1(target);
    if (Glob.XYOnlyMachine) dest.Z = CurSteps.Z;
    // Read after the retract, which itself moves A, so the rapid move does not undo it.
    if (Glob.AxisAType == AxisAExtruder) dest.A = CurSteps.A;
    LineTargetSteps = dest;
    // After an interrupt the operator continued, the whole rapid move again.
    return WithInterruptService([&dest] {
        // Set inside the lambda so that each repeat aims at the full target, while RapidMove
        // chooses its blocks from the CurSteps of that moment.
        DestSteps = dest;
        RapidMove();
    });
}

bool ExtruderRetract() { return ExtruderMove("Retrakce", -Glob.ExtruderPullBackDist, Glob.ExtruderPullBackVel); }

bool ExtruderDeretract() {
    return ExtruderMove("Deretrakce", Glob.ExtruderPullForwardDist, Glob.ExtruderPullForwardVel);
}

}  // namespace tolvex
