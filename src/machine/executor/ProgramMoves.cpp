/*
 * Turns G1 and G0 lines into blocks for the motion unit, along with the knife and extruder work on
 * axis A. A target goes from program millimetres to DestSteps, gets its A value for the axis type
 * in use, and is sent with a letter chosen from the neighbouring points. CurSteps, DestSteps,
 * PrevSteps and NextSteps are shared state, so the order of assignments and sends matters. Most
 * steps return false when the line must end.
 */
#include "machine/executor/ProgramMoves.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "base/Log.h"
#include "base/Numbers.h"
#include "comm/link/LinkState.h"
#include "config/AxisAType.h"
#include "config/Glob.h"
#include "job/program/GcodeWords.h"
#include "job/geometry/Geometry4.h"
#include "machine/executor/CornerSpeed.h"
#include "machine/io/IpOutputs.h"
#include "machine/Kinematics.h"
#include "machine/interrupt/LineSteps.h"
#include "machine/MachineFlags.h"
#include "machine/moves/MoveLoop.h"
#include "config/records/OutputSettings.h"
#include "machine/OutputStates.h"
#include "machine/moves/Overrides.h"
#include "machine/moves/PointMoves.h"
#include "machine/Positions.h"
#include "machine/ProgramState.h"
#include "machine/moves/UnitSetup.h"
#include "machine/states/ActivityStates.h"
#include "stats/StateTags.h"
#include "tools/SpindleTool.h"
#include "tools/ToolQueries.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
// In motor steps, not millimetres, so the height of the lift depends on the Z scale.
constexpr int64_t kKnifeLiftSteps = 500;
constexpr long double kExtruderDegPerMm = 0.01L;

long double StepsPerDegree() { return Glob.StepsPerMmIp1[3]; }

// One linear block and the empty block after it, each with interrupt service.
bool BlockAndFlush() { return Flush() && Flush(); }

// The knife turns towards the cut before the move: during it when the turn
// is small, else lifted, turned where it stands and lowered again.
bool TurnKnife() {
    // Without X or Y travel there is no direction to turn to; atan2 would give 0 and swing the
    // knife there.
    if (DestSteps.X == CurSteps.X && DestSteps.Y == CurSteps.Y) return true;
    const long double turn = KnifeTurn(CurSteps, DestSteps);
    const int64_t turnSteps = KnifeTurnSteps(CurSteps, DestSteps);
    // With a limit of 20 degrees, a turn of -15 is made during the cut and one of 100 goes through
    // the lift below.
    if (std::fabs(turn) <= Glob.MaxTangAngle) {
        DestSteps.A = CurSteps.A + turnSteps;
        return true;
    }
    // DestSteps serves as the target of all three stages, so the cut's target and the lowered
    // position are saved first.
    const AxisSteps4 target = DestSteps;
    const AxisSteps4 down = CurSteps;
    DestSteps = CurSteps;
    DestSteps.Z += kKnifeLiftSteps;
    if (!SendMoveSpeedIp1(true, Glob.DefaultRychloposuv)) return false;
    if (!BlockAndFlush()) return false;
    DestSteps = CurSteps;
    DestSteps.A += turnSteps;
    if (!BlockAndFlush()) return false;
    DestSteps = down;
    // Keeps the angle just reached; the A in `down` is the one from before the turn and would turn
    // the knife back.
    DestSteps.A = CurSteps.A;
    if (!BlockAndFlush()) return false;
    DestSteps = target;
    DestSteps.A = CurSteps.A;
    return true;
}

bool ExtruderMove(const char* title, long double distance, long double speed) {
    ComTitle(title);
    return Flush() && ExtruderPull(distance, speed);
}

}  // namespace

// Moves A alone, relative to where it stands; a negative distance pulls back. The distance is in
// degrees of A.
bool ExtruderPull(long double distance, long double speed) {
    DestSteps = CurSteps;
    DestSteps.A += RoundHalfEven(distance * StepsPerDegree());
    const int32_t v = MoveSpeedIp1(CurSteps, DestSteps, false, speed);
    // The extruder's own acceleration and speed for this move only.
    if (!SendIp1("A" + std::to_string(Glob.AxisAAcc)) || !SendIp1("V" + std::to_string(v))) return false;
    // The result is kept rather than returned at once, so that acceleration and speed are restored
    // after a failed move too.
    const bool moved = BlockAndFlush();
    SendIp1("A" + std::to_string(LastAccelValue));
    // LastSpeedValue still holds the earlier speed because the extruder's "V" went out through
    // SendIp1, not SendSpeedIp1.
    SendIp1("V" + std::to_string(LastSpeedValue));
    return moved;
}

// The shortest turn in degrees, above -180 and up to 180. From heading 170 to a move along -Y: -90
// - 170 = -260, plus 360 gives 100. X and Y are converted to millimetres first, as unequal axis
// scales would falsify the angle.
long double KnifeTurn(const AxisSteps4& from, const AxisSteps4& to) {
    const long double heading = static_cast<long double>(from.A) / StepsPerDegree();
    const long double dx = static_cast<long double>(to.X - from.X) / Glob.StepsPerMmIp1[0];
    const long double dy = static_cast<long double>(to.Y - from.Y) / Glob.StepsPerMmIp1[1];
    long double turn = std::atan2(dy, dx) * 180 / kPi - heading;
    turn = std::fmod(turn, 360.0L);
    if (turn > 180) turn -= 360;
    if (turn <= -180) turn += 360;
    return turn;
}

int64_t KnifeTurnSteps(const AxisSteps4& from, const AxisSteps4& to) {
    return TruncFloat(KnifeTurn(from, to) * StepsPerDegree());
}

// A 200 mm path gives 200 * 0.01 = 2 degrees; at 50 steps per degree that is 100 steps.
int64_t ExtruderAdvance(const AxisSteps4& from, const AxisSteps4& to) {
    const long double d = Distance3D(StepsToMmIp1(from), StepsToMmIp1(to));
    return TruncFloat(d * kExtruderDegPerMm * StepsPerDegree());
}

void AddToolWear(long double mm) {
    const int tool = SpindleTool.AktTool;
    // Wear is counted only with automatic tool change and for tools 1 to 64; zero and negative
    // numbers are passed over.
    if (!Glob.RVymenaNastroje.AutomatickaVymena || tool < 1 || tool > 64) return;
    if (Tools().ToolsMaxLive(tool) > 0) Tools().AddToolUsedLive(tool, mm);
}

// A zero `letter` has the corner letter worked out inside the step, from the positions at that
// moment. Jobs flagged JobWithoutRotaryFeed send no speed here.
bool SendWorkBlock(char letter) {
    return WithInterruptService([letter] {
        if (!LoadedJob.JobWithoutRotaryFeed && !SendMoveSpeedIp1(false, ProgFeedWord)) return false;
        SendMoveIp1(letter ? letter : CornerLetter(DestSteps, CurSteps, PrevSteps));
        return true;
    });
}

char PlanMoveEnd(NcLine next, const AxisPos4& end) {
    char letter = 'L';
    if (FindNextMove(next, end, NextSteps)) {
        // A Z that never moves must not bend the corner.
        if (Glob.XYOnlyMachine) NextSteps.Z = CurSteps.Z;
        // The corner at the end of this move: next point, corner, start. WorkMove's `start` uses
        // the same order one point earlier.
        letter = CornerLetter(NextSteps, DestSteps, CurSteps);
        SetCornerSpeed();
    }
    // Reached without a next move or when the corner itself gives 'L'; B100 then replaces what
    // SetCornerSpeed set.
    if (letter == 'L') {
        LastBValue = 100;
        SendIp1("B100");
    }
    return letter;
}

bool WorkMove(std::string_view command, NcLine line) {
    OutputJustOn = false;
    AxisPos4 target = ProgPoint;
    if (!ParsePointLine(command, CorrectedTool(), target)) return false;
    ProgPoint = target;
    // Measured before PathPoint is overwritten, otherwise the distance would be zero.
    AddToolWear(Distance3D(PathPoint, target));
    PathPoint = target;
    // The extruder's A counts on from the last commanded target, so that is saved before DestSteps
    // is replaced.
    const AxisSteps4 previous = DestSteps;
    DestSteps = LocalMmToStepsIp1(target);
    if (Glob.XYOnlyMachine) DestSteps.Z = CurSteps.Z;
    if (AxisATypeInUse() == AxisAKnife && !TurnKnife()) return false;
    if (AxisATypeInUse() == AxisAExtruder) DestSteps.A = previous.A + ExtruderAdvance(CurSteps, DestSteps);
    LineTargetSteps = DestSteps;

    // Chosen after TurnKnife, whose own blocks change the positions this corner is judged from.
    const char start = CornerLetter(DestSteps, CurSteps, PrevSteps);
    const char end = PlanMoveEnd(line.Next(), target);
    // PlanMoveEnd returns only a letter, so a failed send inside it has to be noticed here.
    if (Halted) return false;
    if (!SendWorkBlock(start)) return false;
    // Only an 'L' end is closed with the empty block; after another letter the next move follows
    // directly.
    return end == 'L' ? Flush() : true;
}

// Programs often rise, travel and plunge in G0 lines of one axis group each:
// an empty stage would cost a "V" and a block that only waits for the unit.
void RapidMove() { MoveInTwoBlocks(true); }

bool RapidLine(std::string_view command, std::string_view line) {
    OutputJustOn = false;
    Log.AddComLog(std::string(line));
    // The beam goes off where the cut ends, not where the unit took the flush.
    const bool laserOff = Glob.Laser[0].AutoStart && OutputStates.LaserOn[0] && OutputSettings.AxisDisableAlter != 1;
    if (!(laserOff ? FlushToStandstill() : Flush())) return false;
    // Makes ExecuteProgramLine run FeedStart before the next feed word, such as G1 or G2.
    FeedOverrideHold = 1;
    RapidMoveActive = true;
    if (laserOff && (!SetLaserOff() || OutputStates.LaserOn[0])) {
        // A beam that may still be on never travels: the job stops here.
        Halted = true;
        return false;
    }
    SetStateRapid();
    SetSpeedModeVNIp1();
    ComTitle("Rychloposuv");
    if (!BookUnitFeedOverride(1, SendIp1("XM100"))) return false;
    // The flag keeps a second G0 in a row from pulling the filament back again.
    if (AxisATypeInUse() == AxisAExtruder && !ExtruderRetracted) {
        if (!ExtruderRetract()) return false;
        ExtruderRetracted = true;
    }
    PathPoint = ProgPoint;
    AxisPos4 target = ProgPoint;
    if (!ParsePointLine(command, CorrectedTool(), target)) return false;
    ProgPoint = PathPoint = target;
    AxisSteps4 dest = LocalMmToStepsIp1(target);
    if (Glob.XYOnlyMachine) dest.Z = CurSteps.Z;
    // Read after the retraction, so the rapid move holds the pulled-back position instead of
    // undoing it.
    if (AxisATypeInUse() == AxisAExtruder) dest.A = CurSteps.A;
    LineTargetSteps = dest;
    // After an interrupt the operator continued, the whole rapid move again.
    return WithInterruptService([&dest] {
        // Set anew on each run, since serving an interrupt may have left another target in
        // DestSteps.
        DestSteps = dest;
        RapidMove();
    });
}

bool ExtruderRetract() { return ExtruderMove("Retrakce", -Glob.ExtruderPullBackDist, Glob.ExtruderPullBackVel); }

bool ExtruderDeretract() {
    return ExtruderMove("Deretrakce", Glob.ExtruderPullForwardDist, Glob.ExtruderPullForwardVel);
}

}  // namespace tolvex
