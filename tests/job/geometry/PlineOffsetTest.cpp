#include "job/geometry/PlineOffset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "job/PlineSamples.h"
#include "job/geometry/PlineGeometry.h"
#include "job/geometry/PlineIntersect.h"
#include "job/geometry/SegmentGeometry.h"
#include "../../../bench/WavyOutline.h"

namespace tolvex {
namespace {

class PlineOffset : public test::InXYPlane {};

using test::MakePath;
using test::MakePline;
using test::P;
using test::Square;
constexpr long double kPi = std::numbers::pi_v<long double>;

// Owns the offset's list.
struct Result {
    EntityList list;
    explicit Result(EntityList l) : list(l) {}
    ~Result() { DeleteObjectList(list.Head, list.Tail, 6); }
    int Count() const {
        int n = 0;
        for (EntityRecord* r = list.Head; r; r = r->Next) ++n;
        return n;
    }
    PlineEntity& Pline() const { return *static_cast<PlineEntity*>(list.Head); }
};

std::vector<AxisPos4> Vertices(const PlineEntity& p) {
    std::vector<AxisPos4> v;
    for (int k = 0; k < p.SegmentCount(); ++k) v.push_back(PlineSegmentAt(p, k).end);
    return v;
}

bool HasVertex(const PlineEntity& p, long double x, long double y) {
    for (const AxisPos4& v : Vertices(p))
        if (std::fabs(v.X - x) < 1e-9 && std::fabs(v.Y - y) < 1e-9) return true;
    return false;
}

// Every segment's middle lies at the distance from the outline.
void ExpectAtDistance(const PlineEntity& offset, const PlineEntity& outline, long double distance) {
    const PlineIndex index(outline);
    for (int k = 0; k < offset.SegmentCount(); ++k) {
        const SegmentRef s = PlineSegmentAt(offset, k);
        const AxisPos4 mid = IsStraight(s.angle) ? P((s.start.X + s.end.X) / 2, (s.start.Y + s.end.Y) / 2)
                                                 : ArcMidpoint(s.start, s.end, s.angle);
        ASSERT_NEAR(static_cast<double>(index.Distance(mid)), static_cast<double>(distance), 1e-6) << "segment " << k;
    }
}

TEST_F(PlineOffset, OutwardSquareHasRoundCorners) {
    auto sq = Square();
    Result r(TEnPline::OffsetClosedPline(*sq, false, 1));
    ASSERT_EQ(r.Count(), 1);
    const PlineEntity& o = r.Pline();
    EXPECT_EQ(o.Layer, OffsetLayer);
    ASSERT_EQ(o.SegmentCount(), 8);
    int arcs = 0;
    for (int k = 0; k < 8; ++k) {
        const long double a = o.Segments()[k].angle;
        if (!IsStraight(a)) {
            ++arcs;
            EXPECT_NEAR(static_cast<double>(a), kPi / 2, 1e-12);
        }
    }
    EXPECT_EQ(arcs, 4);
    EXPECT_TRUE(HasVertex(o, 10, -1));
    EXPECT_TRUE(HasVertex(o, 11, 0));
    EXPECT_TRUE(HasVertex(o, -1, 10));
    EXPECT_NEAR(static_cast<double>(TEnPline::PlineLength(o)), 40 + 2 * kPi, 1e-9);
    EXPECT_FALSE(o.Flags & PlineClockwise);
    EXPECT_TRUE(o.Flags & PlineClosed);
    ExpectAtDistance(o, *sq, 1);
}

TEST_F(PlineOffset, InwardSquareIsTrimmedToSharpCorners) {
    for (bool clockwise : {false, true}) {
        auto sq = Square(clockwise);
        Result r(TEnPline::OffsetClosedPline(*sq, true, 1));
        ASSERT_EQ(r.Count(), 1) << clockwise;
        const PlineEntity& o = r.Pline();
        ASSERT_EQ(o.SegmentCount(), 4);
        for (auto [x, y] : {std::pair{1, 1}, {9, 1}, {9, 9}, {1, 9}}) EXPECT_TRUE(HasVertex(o, x, y)) << x << "," << y;
        EXPECT_EQ((o.Flags & PlineClockwise) != 0, clockwise);
        EXPECT_NEAR(static_cast<double>(TEnPline::PlineLength(o)), 32, 1e-9);
    }
}

TEST_F(PlineOffset, NothingWhenTheOutlineIsTooSmallOrOpen) {
    for (long double d : {5.0L, 6.0L, 4.9999999L}) {
        auto sq = Square();
        EXPECT_EQ(Result(TEnPline::OffsetClosedPline(*sq, true, d)).Count(), 0) << d;
    }
    auto open = MakePath({{0, 0}, {10, 0}, {10, 10}});
    EXPECT_EQ(Result(TEnPline::OffsetClosedPline(*open, false, 1)).Count(), 0);
}

TEST_F(PlineOffset, CirclesGrowAndShrinkByTheDistance) {
    auto circle = MakePline({5, 0}, {{kPi, -5, 0}, {kPi, 5, 0}});
    for (auto [inward, radius] : {std::pair{true, 4.0L}, {false, 6.0L}}) {
        Result r(TEnPline::OffsetClosedPline(*circle, inward, 1));
        ASSERT_EQ(r.Count(), 1) << inward;
        EXPECT_NEAR(static_cast<double>(TEnPline::PlineLength(r.Pline())), static_cast<double>(2 * kPi * radius), 1e-9);
        ExpectAtDistance(r.Pline(), *circle, 1);
    }
}

// A 20 × 20 pocket with a notch 2 wide cut 10 deep into its top wall.
test::PlinePtr Notched() {
    return MakePath({{0, 0}, {20, 0}, {20, 20}, {11, 20}, {11, 30}, {9, 30}, {9, 20}, {0, 20}, {0, 0}});
}

// The highest point of the offset's ends and middles between the notch's walls.
long double HighestInSlot(const PlineEntity& p) {
    long double top = -1;
    for (int k = 0; k < p.SegmentCount(); ++k) {
        const SegmentRef s = PlineSegmentAt(p, k);
        for (const AxisPos4& q : {s.end, P((s.start.X + s.end.X) / 2, (s.start.Y + s.end.Y) / 2)})
            if (q.X > 9 && q.X < 11) top = std::fmax(top, q.Y);
    }
    return top;
}

TEST_F(PlineOffset, ANotchNarrowerThanTwiceTheDistanceDisappears) {
    auto notched = Notched();
    Result wide(TEnPline::OffsetClosedPline(*notched, true, 1.5L));
    ASSERT_EQ(wide.Count(), 1);
    ExpectAtDistance(wide.Pline(), *notched, 1.5L);
    // Below the notch the offset rises to where the arcs about its two
    // corners meet, 1.5 from both.
    EXPECT_NEAR(static_cast<double>(HighestInSlot(wide.Pline())), static_cast<double>(20 - std::sqrt(1.25L)), 1e-9)
        << "the offset passes below the notch";
    EXPECT_FALSE(wide.Pline().Flags & PlineClockwise);

    Result narrow(TEnPline::OffsetClosedPline(*notched, true, 0.5L));
    ASSERT_EQ(narrow.Count(), 1);
    EXPECT_NEAR(static_cast<double>(HighestInSlot(narrow.Pline())), 29.5, 1e-9) << "the offset runs up the notch";
}

TEST_F(PlineOffset, AWavyOutlineLosesEveryLoopOfItsOffsetBothWays) {
    auto wavy = WavyOutline(2000);
    for (bool inward : {true, false}) {
        Result r(TEnPline::OffsetClosedPline(*wavy, inward, WavyOffsetDistance));
        ASSERT_EQ(r.Count(), 1) << inward;
        ExpectAtDistance(r.Pline(), *wavy, WavyOffsetDistance);
        AxisPos4 x1, x2;
        int seg = 0;
        EXPECT_EQ(TEnPline::PlineSelfIntersect(r.Pline(), seg, x1, x2), 0) << inward;
    }
}

}  // namespace
}  // namespace tolvex
