#pragma once
#include <string>

#include "base/AxisTypes.h"

namespace tolvex {

// The position displays, reached through the operator seam. The position
// view gets the machine position on the target "ViewPos" ("ViewPosIp2",
// "ViewPosIp3" for the service dialog's rows) as PositionText; the plasma
// panel's torch-height labels get their captions.

// The status bar's run time (Display::RunTime) is shown while a job runs
// unpaused with a tool in the spindle.

// "x;y;z;a", each with three decimals.
std::string PositionText(const AxisPos4& pos);

// Shows the Ip1 position (the scales' while the position monitor runs, the
// independent Z unit's Z while it is in use) and the torch heights; with
// "GLDrawPathDone" the point, less the tool's correction, joins the view's
// executed path; while a job runs, the run times beside the estimate.
void ShowPosition();
// Only while the service dialog is open (UiMode 24).
void ShowPositionIp2();
void ShowPositionIp3();

}  // namespace tolvex
