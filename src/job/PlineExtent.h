#pragma once
#include "job/DrawingTypes.h"
#include "job/Entities.h"

namespace tolvex {

// The XY box of a polyline: its start, every segment end and the extreme
// points of its arcs. (The drawing file's extents need only these; the
// polyline geometry's own bounds routines take their place once they exist.)
void PlineExtentXY(const PlineEntity* pline, PointXY& min, PointXY& max);
void Pline3DExtentXY(const Pline3DEntity* pline, PointXY& min, PointXY& max);

// Grows the box by the arc from start to end turning through `angle`
// (radians, counterclockwise positive): the circle's points at 0°, 90°,
// 180° and 270° that the arc passes.
void GrowByArcXY(const PointXY& start, const PointXY& end, long double angle, PointXY& min, PointXY& max);

}  // namespace tolvex
