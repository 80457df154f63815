#pragma once

namespace tolvex {

// The corner (and edge) cycle, type 1: corner 1 left-down, 2 right-down,
// 3 right-up, 4 left-up (Glob.Probing[1].Origin). The first axis is touched
// from where the probe stands; the others from points beside or above the
// part that the earlier touches place.

// The axis order from FirstAxis and the Mea flags, and the planned points
// from CurPosMm (9999: supplied by an earlier touch).
void PlanCornerCycle();
// One run on ProbeRun; a ProbeCycleResult.
int ProbeCornerCycle();

}  // namespace tolvex
