#pragma once

namespace tolvex {

// The loaded NC program's extents into Glob: ExtentsMcsMin/Max with the
// tool's length correction in Z, ExtentsWcsMin/Max without; both in the
// program's own coordinates. False (extents left zero) when the program has
// no measurable motion.
bool ComputeJobExtents();

}  // namespace tolvex
