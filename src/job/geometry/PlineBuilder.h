#pragma once
#include <cstdint>
#include <vector>

#include "job/geometry/DrawingTypes.h"
#include "job/geometry/Entities.h"
#include "base/AxisTypes.h"

namespace tolvex {

// Logical capacity of the scratch area in which one polyline at a time is
// assembled: 33,332 2D segments or 24,998 3D segments after the start point.
constexpr int32_t PlineAreaSize = 1000000;

// The one scratch area through which every reader and generator builds
// polylines. `Used` counts the logical bytes of the record image built so far
// (flags, start point, segments); 0 means no polyline is under construction.
// A polyline longer than the area holds goes on as further polylines: the
// full part is ended into `Done` and the next begins at its last end, so no
// segment is lost and no record is larger than the area.
struct PlineBuilderArea {
    bool Allocated = false;
    int32_t Used = 0;
    uint8_t Kind = 0;  // EkPline or EkPline3D while one is under construction
    long double StartX = 0, StartY = 0, StartZ = 0;
    std::vector<PlineSegment> Segments;
    std::vector<Pline3DSegment> Segments3D;
    // The full parts of the polyline under construction, in order; handed to
    // the caller's list by EndPline / EndPline3D, freed when it is dropped.
    EntityRecord* DoneHead = nullptr;
    EntityRecord* DoneTail = nullptr;
};

extern PlineBuilderArea PlineBuilder;

// The operation that starts a batch of entity creation (loading a drawing or
// a program, generating G-code) allocates the area and frees it at its end.
// Outside a batch the builder operations do nothing.
void AllocPlineArea();
void FreePlineArea();
class PlineAreaScope {
public:
    PlineAreaScope() { AllocPlineArea(); }
    ~PlineAreaScope() { FreePlineArea(); }
    PlineAreaScope(const PlineAreaScope&) = delete;
    PlineAreaScope& operator=(const PlineAreaScope&) = delete;
};

// Drops a polyline under construction (with the parts it filled the area with).
void ResetPline();

void BeginPline(const PointXY& start);
// Writes a segment when the end lies more than `tolerance` from the previous
// end in x or y; false when nothing was written (too close, or no polyline
// under construction). A full area goes on as a new polyline.
bool AddPlineSegment(const AxisPos4& end, long double angle, long double tolerance);
// A straight segment to `end`; an end within the input filter distance of the
// previous one moves that point instead of adding a tiny segment.
void AddPlineLine(const AxisPos4& end);
// Appends the polyline built (a point record when it has no segment), as
// several records when it went beyond the area, all on `layer`, and leaves
// the area empty.
void EndPline(uint8_t layer, EntityRecord*& head, EntityRecord*& tail);

void BeginPline3D(long double x, long double y, long double z);
bool AddPline3DSegment(const AxisPos4& end, long double angle, long double tolerance);
void EndPline3D(uint8_t layer, EntityRecord*& head, EntityRecord*& tail);

}  // namespace tolvex
