/*
 * Runs an arc as a chain of straight chords: CutArc fixes their number, then each chord end is
 * converted to steps, A is adjusted for a knife or extruder, and the block is sent. The steps
 * share CurSteps and DestSteps, so DestSteps must be set before speed and A are worked out.
 */
#include "machine/executor/ArcMove.h"

#include <cmath>
#include <string>

#include "comm/link/LinkState.h"
#include "config/AxisAType.h"
#include "config/Glob.h"
#include "job/geometry/ArcDirection.h"
#include "job/program/GcodeWords.h"
#include "job/geometry/Geometry4.h"
#include "machine/executor/ArcSegments.h"
#include "machine/Kinematics.h"
#include "machine/interrupt/LineSteps.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/executor/ProgramMoves.h"
#include "machine/ProgramState.h"

namespace tolvex {
namespace {

// Knife and extruder follow each chord with A; the knife turns without a lift.
void FollowWithA() {
    if (AxisATypeInUse() == AxisAKnife) {
        // Without X or Y travel a chord has no direction to turn the knife to.
        if (DestSteps.X != CurSteps.X || DestSteps.Y != CurSteps.Y)
            DestSteps.A = CurSteps.A + KnifeTurnSteps(CurSteps, DestSteps);
    } else if (AxisATypeInUse() == AxisAExtruder) {
        DestSteps.A = CurSteps.A + ExtruderAdvance(CurSteps, DestSteps);
    }
}

}  // namespace

bool ReadArcWords(std::string_view command, int tool, AxisPos4& end, AxisPos4& centre) {
    if (command.find_first_of("IJK") == std::string_view::npos) return false;
    return ParseArcLine(command, end, centre, tool);
}

bool ArcMove(const AxisPos4& start, const AxisPos4& centre, const AxisPos4& end, NcLine next, bool g2) {
    ComTitle("Oblouk");
    const bool clockwise = ArcTurnsClockwise(g2, ActivePlane);
    const ArcChords arc = CutArc(start, centre, end, clockwise);
    // Radius times sweep in radians is the arc length: radius 10 over a half turn adds about 31.4.
    AddToolWear(Distance3D(start, arc.centre) * std::fabs(arc.sweep));
    LineTargetSteps = LocalMmToStepsIp1(end);
    if (Glob.XYOnlyMachine) LineTargetSteps.Z = CurSteps.Z;

    DestSteps = LocalMmToStepsIp1(FirstChordEnd(arc, start, end));
    // The speed is planned from the first chord, ahead of the loop, so that "B" goes out before
    // any block.
    LastBValue = MoveSpeedIp1(CurSteps, DestSteps, false, arc.radius * Glob.VmaxR1[0]);
    SendIp1("B" + std::to_string(LastBValue));

    for (int64_t i = 1; i <= arc.count; ++i) {
        const AxisPos4 p = ArcChordEnd(arc, start, end, i);
        DestSteps = LocalMmToStepsIp1(p);
        if (Glob.XYOnlyMachine) DestSteps.Z = CurSteps.Z;
        // Only the last chord consults the next line; earlier ones get 'C' and run on without a
        // flush.
        const char endLetter = i == arc.count ? PlanMoveEnd(next, p) : 'C';
        FollowWithA();
        if (!SendWorkBlock(0)) return false;
        if (endLetter == 'L' && !Flush()) return false;
    }
    return !Halted;
}

}  // namespace tolvex
