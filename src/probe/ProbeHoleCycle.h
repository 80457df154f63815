#pragma once

namespace tolvex {

// The hole-centre cycle, type 3: start position 1 inside the hole at the
// measuring depth, 2 left, 3 down, 4 right, 5 up above the surface on the
// hole's centre line through that side (Glob.Probing[3].Origin).

// The axis order (ProbeRun.ProbeAxes) and the planned points from CurPosMm.
void PlanHoleCycle();
// False for a block the cycle cannot run: no start position, or a side
// start without its own axis measured (its far wall would be a placeholder).
bool HoleCycleRunnable();
// One run on ProbeRun; a ProbeCycleResult. On success the panel's state
// label gives the diameters measured on X and Y.
int ProbeHoleCycle();

}  // namespace tolvex
