#pragma once
#include "base/AxisTypes.h"

namespace tolvex {

// The four scale devices of the position monitor on serial slot 3, each
// reading into `pos` (axes without a scale are filled by the caller's rule
// before the call and left alone). The result is 0, or the error: 1..4 the
// axis X..A that did not answer, 5 the whole reading.
int ReadScalesType1(AxisPos4& pos);
int ReadScalesType2(AxisPos4& pos);
int ReadScalesType3(AxisPos4& pos);
int ReadScalesType4(AxisPos4& pos);

// Throws away what the device sent, until it stays quiet for `waitMs`.
void DiscardScaleInput(int waitMs);

// How long a type-4 frame may take, and how long the operator has to
// switch the device to two-way mode.
constexpr int kScaleFrameMs = 200;
constexpr int kTwoWayWaitMs = 30000;

}  // namespace tolvex
