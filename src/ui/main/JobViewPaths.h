#pragma once
#include "job/ViewPaths.h"

namespace tolvex {

// The program's path sink: the readers' calls build the job view's path
// arrays (job/PathBuffers.h), and a reset fits and refreshes the view.
ViewPathSink& JobViewPaths();

}  // namespace tolvex
