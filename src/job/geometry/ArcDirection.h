#pragma once
#include <cstdint>

#include "base/AxisTypes.h"

namespace tolvex {

// The one rule for the turning sense of G2 and G3, used by the reader, the
// preview, the extents and the executor's arc cutting. G2 turns clockwise as
// seen from the positive end of the axis normal to the plane. The arc
// routines work in the plane's own coordinates (u, v): XY (X, Y), XZ (X, Z),
// YZ (Y, Z). Seen in those, G2 is clockwise in XY and YZ, but in XZ the pair
// (X, Z) is viewed from −Y, so there G2 is counter-clockwise.
// True when the arc word (G2 when `g2`, else G3) turns clockwise in (u, v)
// of `plane` (1 XY, 2 XZ, 3 YZ; anything else is taken as XY).
bool ArcTurnsClockwise(bool g2, uint8_t plane);

// The signed angle an arc sweeps from start to end about centre in the
// active plane, negative when clockwise in (u, v). It is a full turn only
// when the end meets the start in the plane (within 1e-6 on both axes, as
// the reader's full circles and helix turns have it); an end a hair beside
// the start is a tiny arc, however small the angle.
long double ArcSweep(const AxisPos4& start, const AxisPos4& end, const AxisPos4& centre, bool clockwise);
// The same where the start's angle about the centre (VectorAngle(centre,
// start)) is at hand: an angle costs far more than the rest.
long double ArcSweep(const AxisPos4& start, const AxisPos4& end, const AxisPos4& centre, bool clockwise,
                     long double startAngle);

}  // namespace tolvex
