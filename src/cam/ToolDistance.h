#pragma once

namespace tolvex {

// How far the axis of tool layer n (1..64) stays from the contour at the
// depth of its deepest pass: the last pass in use, counted from pass 1 up to
// the first empty one. False when n is out of range or no pass is in use.
// The clamp areas of the G-code generator keep this distance, and the
// machining-parameters dialog shows it.
bool ToolDist(int n, long double& radius);

}  // namespace tolvex
