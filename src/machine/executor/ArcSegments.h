#pragma once
#include <cstdint>

#include "base/AxisTypes.h"

namespace tolvex {

// How an arc start → end around centre (in ActivePlane) is cut into equal
// chords so that no chord leaves the arc by more than Glob.OSout.
// `clockwise` is the sense in the plane's own axes (ArcTurnsClockwise gives
// it for a G2 or G3 word). The arc is a full turn only when the end meets
// the start in the plane. The centre's coordinate outside the plane is the
// start's. Outside the three planes there is no circle to follow: one chord
// goes straight to the end.
struct ArcChords {
    AxisPos4 centre;
    long double radius = 0;
    long double startAngle = 0;
    long double sweep = 0;  // signed, negative clockwise
    int64_t count = 1;
    bool inPlane = false;
};
ArcChords CutArc(const AxisPos4& start, const AxisPos4& centre, const AxisPos4& end, bool clockwise);

// The end of chord i (1 .. count) on the circle; the coordinate outside the
// plane and A advance evenly from the start's to the end's. The last chord
// ends exactly at `end`.
AxisPos4 ArcChordEnd(const ArcChords& arc, const AxisPos4& start, const AxisPos4& end, int64_t i);

// The end of the first chord, with the coordinate outside the plane and A
// kept at the start's (what the look-ahead of a move before the arc needs).
AxisPos4 FirstChordEnd(const ArcChords& arc, const AxisPos4& start, const AxisPos4& end);
// The same for an arc not cut yet.
void ArcSegments(const AxisPos4& start, const AxisPos4& centre, const AxisPos4& end, AxisPos4& next,
                 bool clockwise);

}  // namespace tolvex
