#pragma once
#include "job/view/ViewPaths.h"

namespace tolvex {

// The program's path sink: the readers' calls build the job view's path
// arrays (job/view/PathBuffers.h), and a reset fits and refreshes the view.
ViewPathSink& JobViewPaths();

}  // namespace tolvex
