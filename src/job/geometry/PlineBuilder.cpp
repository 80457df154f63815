/*
 * Assembles one polyline at a time, 2D or 3D, in a single global area and turns it into entity
 * records on the caller's list. A Begin call sets the kind and start, the Add calls append
 * segments measured against the previous end, and the matching End call writes the records and
 * clears the area. Kind steers this sequence: an Add or End call that doesn't match it does
 * nothing. When the area is full, its content is set aside as a finished part and building goes on
 * from the last end.
 */
#include "job/geometry/PlineBuilder.h"

#include <cmath>
#include <cstring>

#include "config/Glob.h"
#include "job/geometry/Geometry4.h"

namespace tolvex {

PlineBuilderArea PlineBuilder;

namespace {

constexpr int32_t kMaxSegments = (PlineAreaSize - PlineRecordBase) / PlineSegmentSize;
constexpr int32_t kMaxSegments3D = (PlineAreaSize - Pline3DRecordBase) / Pline3DSegmentSize;

// The end of the last segment written, or the start point.
AxisPos4 PreviousEnd() {
    const auto& b = PlineBuilder;
    if (b.Kind == EkPline3D) {
        if (b.Segments3D.empty()) return {b.StartX, b.StartY, b.StartZ, 0};
        const auto& s = b.Segments3D.back();
        return {s.x, s.y, s.z, 0};
    }
    if (b.Segments.empty()) return {b.StartX, b.StartY, 0, 0};
    const auto& s = b.Segments.back();
    return {s.x, s.y, 0, 0};
}

bool Room2D() { return static_cast<int32_t>(PlineBuilder.Segments.size()) < kMaxSegments; }
bool Room3D() { return static_cast<int32_t>(PlineBuilder.Segments3D.size()) < kMaxSegments3D; }

// A full area ends its polyline into the builder's list of done parts and
// begins the next at the last end: the drawing keeps every segment, and the
// caller's EndPline puts the parts in its list in order.
void Continue2D() {
    // Called only with a full area, since it reads the last segment. Layer 0 is provisional;
    // HandOverDone sets the real one when the polyline ends.
    auto& b = PlineBuilder;
    const int n = static_cast<int>(b.Segments.size());
    PlineEntity* pl = NewPlineEntity(n, 0);
    pl->Start = {b.StartX, b.StartY};
    std::memcpy(static_cast<void*>(pl->Segments()), b.Segments.data(), sizeof(PlineSegment) * n);
    ListAppend(pl, b.DoneHead, b.DoneTail);
    // The new start must be taken before the segments are cleared, or the next part would lose its
    // link to this one.
    b.StartX = b.Segments.back().x;
    b.StartY = b.Segments.back().y;
    b.Segments.clear();
    b.Used = PlineRecordBase;
}

void Continue3D() {
    auto& b = PlineBuilder;
    const int n = static_cast<int>(b.Segments3D.size());
    Pline3DEntity* pl = NewPline3DEntity(n, 0, b.Segments3D.data());
    pl->StartX = b.StartX;
    pl->StartY = b.StartY;
    pl->StartZ = b.StartZ;
    ListAppend(pl, b.DoneHead, b.DoneTail);
    b.StartX = b.Segments3D.back().x;
    b.StartY = b.Segments3D.back().y;
    b.StartZ = b.Segments3D.back().z;
    b.Segments3D.clear();
    b.Used = Pline3DRecordBase;
}

void Push2D(const PlineSegment& s) {
    // The split waits for a segment that no longer fits, so a new part receives one at once and is
    // never left empty. For example, 40,000 segments become one part of 33,332 and a last one of
    // 6,668.
    if (!Room2D()) Continue2D();
    PlineBuilder.Segments.push_back(s);
    PlineBuilder.Used += PlineSegmentSize;
}

// The done parts go to the caller's list, on the polyline's layer.
void HandOverDone(uint8_t layer, EntityRecord*& head, EntityRecord*& tail) {
    // Taking the head each time keeps the parts in order. The builder's list ends up empty, so the
    // ResetPline that follows in the End functions doesn't free records the caller now owns.
    auto& b = PlineBuilder;
    while (EntityRecord* r = b.DoneHead) {
        Unlink(r, b.DoneHead, b.DoneTail);
        r->Layer = layer;
        ListAppend(r, head, tail);
    }
}

}  // namespace

void AllocPlineArea() {
    auto& b = PlineBuilder;
    b.Segments.reserve(kMaxSegments);
    b.Segments3D.reserve(kMaxSegments3D);
    b.Allocated = true;
    ResetPline();
}

void FreePlineArea() {
    auto& b = PlineBuilder;
    ResetPline();
    b.Allocated = false;
    // Swapping with an empty temporary gives the memory back; clear alone would keep the capacity.
    std::vector<PlineSegment>().swap(b.Segments);
    std::vector<Pline3DSegment>().swap(b.Segments3D);
}

// Frees the parts still held here, so records meant for the caller must be handed over first. The
// start coordinates stay, and the next Begin overwrites them.
void ResetPline() {
    auto& b = PlineBuilder;
    while (EntityRecord* r = b.DoneHead) {
        Unlink(r, b.DoneHead, b.DoneTail);
        FreeEntity(r);
    }
    b.Used = 0;
    b.Kind = 0;
    b.Segments.clear();
    b.Segments3D.clear();
}

void BeginPline(const PointXY& start) {
    // Kind stays 0 without an area, which turns the Add and End calls that follow into no-ops.
    if (!PlineBuilder.Allocated) return;
    ResetPline();
    PlineBuilder.Kind = EkPline;
    PlineBuilder.StartX = start.x;
    PlineBuilder.StartY = start.y;
    PlineBuilder.Used = PlineRecordBase;
}

bool AddPlineSegment(const AxisPos4& end, long double angle, long double tolerance) {
    if (PlineBuilder.Kind != EkPline) return false;
    const AxisPos4 prev = PreviousEnd();
    // Each axis is tested by itself: with a tolerance of 0.01, a step of 0.009 in both X and Y is
    // dropped although its length is about 0.0127.
    if (std::fabs(prev.X - end.X) <= tolerance && std::fabs(prev.Y - end.Y) <= tolerance) return false;
    Push2D({angle, end.X, end.Y});
    return true;
}

void AddPlineLine(const AxisPos4& end) {
    auto& b = PlineBuilder;
    if (b.Kind != EkPline) return;
    const AxisPos4 prev = PreviousEnd();
    const AxisPos4 flat{end.X, end.Y, 0, 0};
    if (PointsEqual(prev, flat)) return;
    if (PlaneDistance(prev, flat) <= Glob.InputFiltr) {
        // Empty only before the polyline's first segment, because a split is followed directly by
        // a push. Moving the start here therefore can't detach it from an earlier part.
        if (b.Segments.empty()) {
            b.StartX = end.X;
            b.StartY = end.Y;
        } else {
            b.Segments.back().x = end.X;
            b.Segments.back().y = end.Y;
        }
        return;
    }
    Push2D({0, end.X, end.Y});
}

void EndPline(uint8_t layer, EntityRecord*& head, EntityRecord*& tail) {
    auto& b = PlineBuilder;
    if (b.Kind != EkPline) return;
    // The finished parts go first, so the remainder appended below follows them in the caller's
    // list.
    HandOverDone(layer, head, tail);
    if (b.Segments.empty()) {
        PointEntity* p = NewPointEntity(layer);
        p->P = {b.StartX, b.StartY};
        ListAppend(p, head, tail);
    } else {
        const int n = static_cast<int>(b.Segments.size());
        PlineEntity* pl = NewPlineEntity(n, layer);
        pl->Start = {b.StartX, b.StartY};
        std::memcpy(static_cast<void*>(pl->Segments()), b.Segments.data(), sizeof(PlineSegment) * n);
        ListAppend(pl, head, tail);
    }
    ResetPline();
}

void BeginPline3D(long double x, long double y, long double z) {
    if (!PlineBuilder.Allocated) return;
    ResetPline();
    PlineBuilder.Kind = EkPline3D;
    PlineBuilder.StartX = x;
    PlineBuilder.StartY = y;
    PlineBuilder.StartZ = z;
    PlineBuilder.Used = Pline3DRecordBase;
}

bool AddPline3DSegment(const AxisPos4& end, long double angle, long double tolerance) {
    auto& b = PlineBuilder;
    if (b.Kind != EkPline3D) return false;
    // The distance is taken in space, so a move along Z alone can add a segment.
    if (Distance3D(PreviousEnd(), end) <= tolerance) return false;
    if (!Room3D()) Continue3D();
    b.Segments3D.push_back({angle, end.X, end.Y, end.Z});
    b.Used += Pline3DSegmentSize;
    return true;
}

void EndPline3D(uint8_t layer, EntityRecord*& head, EntityRecord*& tail) {
    auto& b = PlineBuilder;
    if (b.Kind != EkPline3D) return;
    HandOverDone(layer, head, tail);
    // Unlike in 2D, a polyline without segments is still written as a 3D record, with a count of
    // zero.
    const int n = static_cast<int>(b.Segments3D.size());
    Pline3DEntity* pl = NewPline3DEntity(n, layer, b.Segments3D.data());
    pl->StartX = b.StartX;
    pl->StartY = b.StartY;
    pl->StartZ = b.StartZ;
    ListAppend(pl, head, tail);
    ResetPline();
}

}  // namespace tolvex
