#pragma once
#include <functional>
#include <string_view>

#include "job/geometry/Entities.h"

namespace tolvex {

// Turns the drawing into a program: walks the view list (the drawing
// exploded and sorted by layer) layer by layer and appends numbered G-code
// lines to NcLineList, which the caller has emptied (and the preview paths
// with it). Layer n (1..64) is machined with tool layer Tn when its run flag
// is set and something lies on it; points, 2D and 3D polylines are machined,
// other kinds passed over. Besides the program it refills the job-tool
// list, sets JobToolsOk with ToolCheckLayer and ClampsOk, gives the moves to
// the preview when the 3D view is in use, and logs its time. A tool or clamp
// that cannot be used ends the run with the lines written so far.
void GenerateGcode(EntityRecord* viewHead);
// The same run with every line handed to `sink` (as NcLineList would hold
// it) instead of kept: a drawing's program at its load goes to its file
// in pieces, never held whole. NcLineList is not touched.
void GenerateGcode(EntityRecord* viewHead, const std::function<void(std::string_view line)>& sink);

}  // namespace tolvex
