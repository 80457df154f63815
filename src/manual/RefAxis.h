#pragma once
#include <cstdint>

#include "base/AxisTypes.h"

namespace tolvex {

// The reference-point set dialog, asked with the axis number (1..4) as its
// value, the axis's machine coordinate as its text and the mode byte as its
// subtype.
constexpr const char* MpgRefBodSetDialogName = "TMpgRefBodSet";
// Its modal result; cancel (2) when no form answers.
int AskMpgRefBodSet(int axis, long double coordinate, uint8_t mode);

// A new reference coordinate of one axis (1 and 5 X, 2 and 6 Y, 3 and 7 Z,
// 4 and 8 A; any other value does nothing): with `ask` the operator sets it
// in TMpgRefBodSet; without, the reference-point dialog's label of the axis
// (LbRefX .. LbRefA) shows it with four decimals and, in jog, hand-wheel or
// drilling mode, the axis's reference picture (ImgRefX, ImgRefY, ImgrefZ,
// ImgRefA) takes the pressed look (its path as the display's text).
void SetRefAxis(int axis, const AxisPos4& position, bool ask, uint8_t mode);

// Writes one axis (0 X .. 3 A) of the reference-point dialog's reference
// column (RefDialogView and its label) with four decimals and, in jog,
// hand-wheel or drilling mode, presses that axis's reference picture.
void WriteRefColumnAxis(int index, long double value);

}  // namespace tolvex
