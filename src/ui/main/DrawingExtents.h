#pragma once
#include "base/AxisTypes.h"

namespace tolvex {

// The loaded drawing's extents in X and Y over the layers that count: tool
// layers 1..64 whose run flag is set, or all of them when "MinMaxVisible" is
// off. A point counts as itself (a vertical plunge; the helix plunge's
// circle joins with the per-layer tool record). Starts from (4000, 4000)
// and (-4000, -4000), which stay when nothing counts.
void Find2DMinmaxXY(AxisPos4& min, AxisPos4& max);

}  // namespace tolvex
