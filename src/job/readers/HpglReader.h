#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "base/AxisTypes.h"

namespace tolvex {

// Reads a plotter file into DrawingList: one 2D polyline per pen-down stroke
// (a point when the stroke never moved), the pen number as the layer (1 .. 64,
// anything else 64). `min` and `max` return the X/Y extents of what was drawn,
// starting from (1e6, 1e6, −1e6, 0) and (−1e6, −1e6, 1e6, 0). The scales are
// HpglImportSettings' plotter steps per mm. The caller provides the polyline
// builder's area. False when the read stopped (unreadable file, bad file, arcs
// at unequal scales, no scale set): the failure is logged and shown, and what
// was read until then stays in the drawing. A plot without any stroke (labels
// or fills only) is refused the same way, naming the fills when it has some.
// The file is read a piece of kHpglPieceBytes at a time and never held
// whole beside the strokes it gives.
bool LoadHPGL(const std::string& fileName, AxisPos4& min, AxisPos4& max);
constexpr size_t kHpglPieceBytes = size_t{1} << 20;

// The same on the file's bytes, for the load and for the fuzzer. Bytes of no
// text outside a label (a binary file, a garbled copy) stop the read at
// their line. `fillsSeen`, when given, tells whether fill commands (RA, RR,
// WG, FP), which draw no stroke, were met.
bool ReadHpgl(std::string_view data, AxisPos4& min, AxisPos4& max, bool* fillsSeen = nullptr);

}  // namespace tolvex
