#pragma once
#include <string_view>

#include "job/program/NcLines.h"
#include "base/AxisTypes.h"

namespace tolvex {

// End and centre words of an arc line into `end` and `centre` (which hold the
// start before); Z and K get the tool's length correction. False for an
// incomplete arc: no centre word.
bool ReadArcWords(std::string_view command, int tool, AxisPos4& end, AxisPos4& centre);

// The arc start → end around centre (work coordinates) as chords within
// OSout, G2 or G3 by `g2`, in ActivePlane. Its last chord ends like a G1:
// where the path turns sharply after it, or at the end of the program, the
// chord is preceded by "B100" and followed by "L0". `next` is the line after
// the arc, for the look-ahead. False when the line must end.
bool ArcMove(const AxisPos4& start, const AxisPos4& centre, const AxisPos4& end, NcLine next, bool g2);

}  // namespace tolvex
