#pragma once

namespace tolvex {

// Replaces sharp corners between feed moves in continuous-path mode (G64) by
// short chamfers, in up to ChamferPass passes over NcLineList; a pass that
// changes nothing ends the smoothing.
void SmoothCorners();
// The same when it is known whether any line of NcLineList holds "G64" (a
// reader sees every line as it writes it): the lines are not searched again.
void SmoothCorners(bool linesHoldG64);

}  // namespace tolvex
