#pragma once

namespace tolvex {

// The boss-centre cycle, type 4: start position 1 above the boss's top over
// its centre, 2 left, 3 down, 4 right, 5 up beside it at the measuring depth
// on its centre line through that side (Glob.Probing[4].Origin). The boss is
// passed over at the travel height (Depth + Height up) or, with Around, at
// the measuring depth around it.

// The axis order (ProbeRun.ProbeAxes) and the planned points from CurPosMm.
void PlanBossCycle();
// False without a start position.
bool BossCycleRunnable();
// One run on ProbeRun; a ProbeCycleResult. Its way back retraces every leg
// it made. On success the panel's state label gives the diameters measured
// on X and Y.
int ProbeBossCycle();

}  // namespace tolvex
