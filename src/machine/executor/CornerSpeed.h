#pragma once
#include "job/program/NcLines.h"
#include "base/AxisTypes.h"

namespace tolvex {

// The continuous-path decisions of the line executor.

// 'C' when the path a ← b ← c (c before b before a) turns at b by less than
// the limit angle MezniUhel, so the corner may be passed without stopping;
// 'L' otherwise and when b meets either neighbour.
char CornerLetter(const AxisSteps4& a, const AxisSteps4& b, const AxisSteps4& c);

// The speed allowed at the corner DestSteps between CurSteps → DestSteps and
// DestSteps → NextSteps by SpeedMode, kept within MinSpeedValue ..
// MaxSpeedValue; sent as "B" (LastBValue) only when it differs from the last
// one by more than VelMaxChange percent. The unit's answer does not matter.
void SetCornerSpeed();

// The look-ahead: the end of the next move after `from` (a G1 with an axis
// word, else the first chord of a complete arc), its missing axes taken from
// `base`; false when no move follows. Rapid and other lines are passed over.
bool FindNextMove(NcLine from, const AxisPos4& base, AxisSteps4& next);

}  // namespace tolvex
