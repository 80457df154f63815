#pragma once
#include <cstdint>
#include <string>

#include "base/AxisTypes.h"

namespace tolvex {

// Coordinate drilling: one hole at the current X/Y by one of four cycles,
// plunging relative to the reference Z that the reference-point dialog's
// reference column shows. Heights and depths are magnitudes; every Z
// target is Zref + offset + the tool's length correction, held in Z's
// travel. Rapid moves go through MoveToPoint, moves at the drilling feed
// through RunJogMove; a halt or an interrupt ends the drilling, and the
// tool still goes to the safe height with the spindle off.
struct RDrillParam {
    uint8_t CycleType = 0;              // 0 none, 1..4
    long double RetractHeight = 0;      // mm above Zref, "Výška výjezdu"
    long double TraverseHeight = 0;     // mm above Zref, "Výška přejezdu"
    long double FirstDepth = 0;         // mm below Zref (cycles 3, 4)
    long double DepthIncrement = 0;     // mm per peck (cycles 3, 4)
    long double FinalDepth = 0;         // mm below Zref
    long double SpindleSpeed = 0;       // rev/min
    long double Feed = 0;               // mm/s or mm/rev
    long double Dwell = 0;              // s at the final depth
    bool EndAtRetract = false;
    bool FeedPerSecond = false;
};
extern RDrillParam DrillParams;

// The defaults the drilling panel puts in at every opening.
RDrillParam DefaultDrillParams();

// The drilling speed in mm/s.
long double DrillFeedSpeed(const RDrillParam& p);
// The pecks of cycles 3 and 4: (FinalDepth - FirstDepth) / DepthIncrement
// to the nearest integer (a half to the even one) plus 1. False when the
// increment is not above 0 or the count does not fit 32 bits.
bool DrillPeckCount(const RDrillParam& p, int32_t& pecks);

// The reference-point dialog's reference labels (LbRefX .. LbRefA); a text
// that does not parse (X, Y, A not negative, Z not positive) leaves its
// coordinate as it was and clears its flag.
void ReadRefPointLabels(AxisPos4& point, bool valid[4]);

// The cycles; each runs to its end and reports through the log, and the
// operator hears of a hole that a link failure left unfinished.
void DrillCycle1();
void DrillCycle2();
void DrillCycle3();
void DrillCycle4();

// Runs the cycle of DrillParams.CycleType, or refuses with a log line when
// its reference Z does not read or its pecks cannot be counted; false then.
// A link failure that leaves the hole unfinished is no halt: the log names
// the step, the command and what the link did ("Err:Drill cycle FAILED
// (...)"), the way up still runs, and the operator is told that the hole
// is not finished and why; false then too. A halt or an interrupt ends the
// drilling as the operator's stop (true).
bool RunSelectedDrillCycle();

}  // namespace tolvex
