#pragma once

namespace tolvex {

// The built-in font's shapes as text lines: shape number, byte count, then
// the definition bytes, comma-separated decimals (InternalFontData.cpp).
constexpr int kInternalFontShapes = 116;
extern const char* const kInternalFontLines[kInternalFontShapes];

}  // namespace tolvex
