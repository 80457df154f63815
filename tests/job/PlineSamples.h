#pragma once
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "job/geometry/Entities.h"
#include "job/geometry/Geometry4.h"
#include "base/AxisTypes.h"

namespace tolvex::test {

// Drawings are handled in the XY plane; a program read by another test may
// have left another plane active.
class InXYPlane : public ::testing::Test {
protected:
    void SetUp() override { ActivePlane = 1; }
};

struct FreeRecord {
    void operator()(EntityRecord* r) const { FreeEntity(r); }
};
using PlinePtr = std::unique_ptr<PlineEntity, FreeRecord>;

inline AxisPos4 P(long double x, long double y) { return {x, y, 0, 0}; }

// A polyline from its start point and its segments (angle, end x, end y).
inline PlinePtr MakePline(PointXY start, const std::vector<PlineSegment>& segs, uint8_t layer = 1) {
    PlineEntity* p = NewPlineEntity(static_cast<int>(segs.size()), layer);
    p->Start = start;
    std::memcpy(static_cast<void*>(p->Segments()), segs.data(), sizeof(PlineSegment) * segs.size());
    return PlinePtr(p);
}

// A polyline through the points, straight segments only.
inline PlinePtr MakePath(std::initializer_list<PointXY> points, uint8_t layer = 1) {
    std::vector<PlineSegment> segs;
    auto it = points.begin();
    const PointXY start = *it++;
    for (; it != points.end(); ++it) segs.push_back({0, it->x, it->y});
    return MakePline(start, segs, layer);
}

// The 10 × 10 square from the origin, counterclockwise or clockwise.
inline PlinePtr Square(bool clockwise = false) {
    return clockwise ? MakePath({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}})
                     : MakePath({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
}

}  // namespace tolvex::test
