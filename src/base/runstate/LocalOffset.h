#pragma once
#include "base/AxisTypes.h"

namespace tolvex {

// The local offset of G52 lines: set by the program's reader, the extents,
// the preview and the executor, cleared when a job starts and ends; the
// job-to-machine conversions (config/CoordConversions.h) add it.
extern AxisPos4 G52Offset;

}  // namespace tolvex
