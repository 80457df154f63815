/*
 * Pulls the extruder back by the configured distance, negated for the reverse direction; zero or
 * less does nothing.
 */
#include "machine/executor/ExtruderPullBack.h"

#include "config/Glob.h"
#include "machine/interrupt/LineSteps.h"
#include "machine/executor/ProgramMoves.h"

namespace tolvex {

void ExtruderPullBack() {
    if (!(Glob.ExtruderPullBackDist > 0)) return;
    ComTitle("Retrakce");
    ExtruderPull(-Glob.ExtruderPullBackDist, Glob.ExtruderPullBackVel);
}

}  // namespace tolvex
