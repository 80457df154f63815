#pragma once
#include "base/AxisTypes.h"

namespace tolvex {

// Machine coordinates to the program's local coordinates: per axis the point
// minus the global reference point plus the local one minus the G52 offset.
void GlobToLoc(const AxisPos4& point, AxisPos4& out);

}  // namespace tolvex
