#pragma once
#include <string>

#include "base/AxisTypes.h"
#include "job/geometry/Entities.h"
#include "job/generator/GcodeEmitters.h"

namespace tolvex {

// How a 2D polyline is plunged and cut, chosen by its CAM membership and
// whether it is open: the strategy and the plunge class whose settings it
// uses (0 points, 1 open contours, 2 closed contours, 3 pocket roughing,
// 4 pocket finishing).
enum class PlungeKind { None, Vertical, Ramp, Spiral };
struct PlungeChoice {
    PlungeKind kind = PlungeKind::None;
    int cls = 1;
    std::string logPrefix;  // "Out:Ramp1 plunge" ...; empty for none
};

// Where a spiral descent reached the pass level: the segment, the point and,
// for an arc, the angle from the segment's start to it. `segment` -1: none.
struct SpiralEnd {
    int segment = -1;
    AxisPos4 point;
    long double angle = 0;
};

// The plunge feed of class c for pass p of the layer: the pass's own unless
// it is -1, else the class's (per cent of the pass's feed, or its time feed).
long double PlungeFeed(const GenContext& g, int cls, int pass);

// Vertical plunge at the current XY, then the whole contour at PassLevel.
void ContourAtLevel(GenContext& g, const PlineEntity& pline, int cls, int pass);
// Where the approach of the polyline ends: its start, or the ramp's start.
AxisPos4 CalcEntryPoint(GenContext& g, const PlineEntity& pline, const PlungeChoice& choice);
// The point of the contour where a ramp from `upper` down to `lower` starts.
AxisPos4 CalcRampStart(GenContext& g, const PlineEntity& pline, int cls, long double lower, long double upper);
// Descends along the contour's start back and forth, then cuts the whole
// contour at PassLevel. The tool stands at the ramp's start at `upper`.
void RampContour(GenContext& g, const PlineEntity& pline, int cls, int pass, long double lower, long double upper);
// The radius of the helix about a point (EmitHelix), from the point class's
// settings: per cent of the lower diameter or millimetres, halved.
long double PointHelixRadius(const TRTool& tool);
// A helix about `centre` between the two levels with the point class's
// radius, sense and direction (down from the upper level, or up from the
// lower one); optionally out from the centre first and back to it at the end.
void EmitHelix(GenContext& g, bool enter, bool back, const AxisPos4& centre, long double pitch, long double lower,
               long double upper);
// The descent along a closed contour (classes 2 and 4) or the helix at its
// entry point followed by the contour (class 3); `end` tells ContourAfterEntry
// where the descent reached the pass level.
void ContourSpiral(GenContext& g, const PlineEntity& pline, int cls, int pass, long double lower, long double upper,
                   SpiralEnd& end);
// The contour at PassLevel from its start up to where the spiral reached it.
void ContourAfterEntry(GenContext& g, const PlineEntity& pline, int pass, const SpiralEnd& end);

}  // namespace tolvex
