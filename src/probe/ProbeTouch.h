#pragma once
#include "base/AxisTypes.h"

namespace tolvex {

// The one entry of every measurement with the touch probe (the cycles, the
// probe panel, the jog panel's probe mode). Touches along `vector` (relative
// to the current position; its length is the longest search, as a rule one
// component set) through RunProbeMove, in one pass or, with ProbeExact, a
// fast pass and a slow second one from where the first retracted.
// True: `point` holds the contact in machine mm, X and Y corrected by the
// ball's radius along the approach. False: no contact, a failure (already
// reported) or another move running (MoveRunning, nothing sent); `point` is
// then not written.
bool ProbeTouch(const AxisPos4& vector, AxisPos4& point);

// A touch the operator asked for (the probe dialog's simple probing, the jog
// panel's probe mode): ProbeTouch, and when the probe met nothing within the
// vector the operator is told, as the cycles tell it: "Err:Probe no touch"
// (6065) and message 167. A stop by the operator and a failure (Halted,
// already reported) say nothing more.
bool ProbeTouchTellingNoContact(const AxisPos4& vector, AxisPos4& point);

}  // namespace tolvex
