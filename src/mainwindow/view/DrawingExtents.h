#pragma once
#include "base/AxisTypes.h"

namespace tolvex {

// The loaded drawing's extents in X and Y over the layers that count: tool
// layers 1..64 whose run flag is set, or all of them when "MinMaxVisible" is
// off. A point counts as itself, or, plunged by a helix (method 3 of its
// layer's point class), as the helix's circle about it. Starts from (4000, 4000)
// and (-4000, -4000), which stay when nothing counts.
void Find2DMinmaxXY(AxisPos4& min, AxisPos4& max);
// The loaded drawing's extents in Z over the layers that count and hold an
// entity: the top is the traverse height (the higher of the default heights
// above the material and the clamps), the bottom the deepest pass of each
// layer's tool record; with corrections both move by the static corrections
// of the layer's tool. Starts from 9999 and -9999. A loaded drawing for which
// either stays sets LayerToolsOk false with BadToolLayer the last layer
// examined; otherwise LayerToolsOk is true and BadToolLayer 0.
void Find2DMinMaxZ(bool withCorrections, long double& minZ, long double& maxZ);

}  // namespace tolvex
