#pragma once

namespace tolvex {

// The Park choice of the interruption for an extruder on A: with
// ExtruderPullBackDist above 0, the title " [MAIN] ;=== Retrakce ===" in the
// communication log and A pulled back by that distance at
// ExtruderPullBackVel with the extruder's own "A" and "V", then the last
// acceleration and speed value again (ExtruderPull). The unit has dropped
// the interrupted job, so the pull starts where the axes stand. Success or
// not, the handler goes on to zero A and park; Halted ends it there.
void ExtruderPullBack();

}  // namespace tolvex
