#pragma once
#include <string>

#include "base/Operator.h"

namespace tolvex {

// What the start-up, the shut-down and the hardware buttons ask of the
// windows. Each step is a display of the operator seam, named after the
// window's own routine; the window registers the steps it takes,
// and a step that no window takes yet is logged once by the Qt operator.
// Texts: "1"/"0" switch a timer or a button set on/off; a file step carries
// the path.

void WindowStep(Display step, const std::string& text = {});

}  // namespace tolvex
