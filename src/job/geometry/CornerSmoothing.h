#pragma once

namespace tolvex {

// Replaces sharp corners between feed moves in continuous-path mode (G64) by
// short chamfers, in up to ChamferPass passes over NcLineList; a pass that
// changes nothing ends the smoothing.
void SmoothCorners();

}  // namespace tolvex
