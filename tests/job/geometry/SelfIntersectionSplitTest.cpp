/*
 * Checks that a polyline crossing itself is cut into a shorter polyline and closed loops. Each
 * test puts one polyline into a linked list, has it split, then walks the list to compare segment
 * ends, start points and flags. The split links the loops into the same list behind the polyline
 * and moves the tail, so OneList can free them all together.
 */
#include "job/geometry/SelfIntersectionSplit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "job/PlineSamples.h"
#include "job/geometry/PlineGeometry.h"

namespace tolvex {
namespace {

using test::MakePath;
using test::MakePline;
using test::P;
constexpr long double kPi = std::numbers::pi_v<long double>;

class SelfIntersectionSplit : public test::InXYPlane {};

// A list holding one polyline, freed at the end.
struct OneList {
    EntityRecord* head = nullptr;
    EntityRecord* tail = nullptr;
    // The list takes the polyline over from its smart pointer, so the destructor is the one place
    // that frees it.
    explicit OneList(test::PlinePtr p) { ListAppend(p.release(), head, tail); }
    ~OneList() { DeleteObjectList(head, tail, 6); }
    // Walks k links without checking for the end, so k must be below Count().
    PlineEntity& At(int k) const {
        EntityRecord* r = head;
        while (k-- > 0) r = r->Next;
        return *static_cast<PlineEntity*>(r);
    }
    int Count() const {
        int n = 0;
        for (EntityRecord* r = head; r; r = r->Next) ++n;
        return n;
    }
};

// Compares where each segment ends; the point where the first one begins is Start, which the tests
// check on its own.
void ExpectEnds(const PlineEntity& p, const std::vector<AxisPos4>& ends) {
    ASSERT_EQ(p.SegmentCount(), static_cast<int>(ends.size()));
    for (int k = 0; k < p.SegmentCount(); ++k) {
        EXPECT_NEAR(static_cast<double>(p.Segments()[k].x), static_cast<double>(ends[k].X), 1e-12) << k;
        EXPECT_NEAR(static_cast<double>(p.Segments()[k].y), static_cast<double>(ends[k].Y), 1e-12) << k;
    }
}

TEST_F(SelfIntersectionSplit, AFigureEightBecomesTwoLoopsTurningOppositeWays) {
    OneList list(MakePath({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}, 7));
    ASSERT_TRUE(TEnPline::SplitAtSelfIntersections(&list.At(0), list.tail));
    ASSERT_EQ(list.Count(), 2);
    const PlineEntity& kept = list.At(0);
    const PlineEntity& loop = list.At(1);
    EXPECT_EQ(list.tail, &loop);
    ExpectEnds(kept, {P(5, 5), P(0, 10), P(0, 0)});
    EXPECT_EQ(loop.Start.x, 5);
    ExpectEnds(loop, {P(10, 10), P(10, 0), P(5, 5)});
    EXPECT_EQ(loop.Layer, 7);
    // Compared whole, not by bit: the kept loop must also lack PlineClockwise.
    EXPECT_EQ(kept.Flags, PlineClosed);
    EXPECT_EQ(loop.Flags, PlineClosed | PlineClockwise);
}

TEST_F(SelfIntersectionSplit, NothingToCutLeavesThePolylineAsItIs) {
    OneList list(test::Square());
    const int32_t size = list.At(0).Size;
    EXPECT_FALSE(TEnPline::SplitAtSelfIntersections(&list.At(0), list.tail));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.At(0).Size, size);
}

// A line followed by an arc that comes back across it: the pair's first point
// along the arc is the vertex they share, so the cut is made at the other.
TEST_F(SelfIntersectionSplit, ALineAndTheArcAfterItCrossingAgainAreCutAtTheSecondPoint) {
    OneList list(MakePline({1.5L, 0}, {{0, -1, 0}, {3 * kPi / 2, 0, 1}}));
    ASSERT_TRUE(TEnPline::SplitAtSelfIntersections(&list.At(0), list.tail));
    ASSERT_EQ(list.Count(), 2);
    const PlineEntity& kept = list.At(0);
    // The arc turns 3π/2 from (−1,0) and meets the line again at (1,0) after π. The loop gets that
    // half turn, and the remaining π/2 up to (0,1) stays here.
    ExpectEnds(kept, {P(1, 0), P(0, 1)});
    EXPECT_NEAR(static_cast<double>(kept.Segments()[1].angle), kPi / 2, 1e-12);
    const PlineEntity& loop = list.At(1);
    EXPECT_NEAR(static_cast<double>(loop.Start.x), 1, 1e-12);
    ExpectEnds(loop, {P(-1, 0), P(1, 0)});
    EXPECT_NEAR(static_cast<double>(loop.Segments()[1].angle), kPi, 1e-12);
    EXPECT_EQ(loop.Flags, PlineClosed) << "the lower half disc, counterclockwise";
}

TEST_F(SelfIntersectionSplit, TwoCrossingsGiveTwoLoopsEachLinkedRightAfterThePolyline) {
    // Out along y = 0, then two narrow hairpins that each cross the way out.
    OneList list(MakePath({{0, 0}, {10, 0}, {10, 2}, {8, 2}, {8, -1}, {6, -1}, {6, 2}, {4, 2}, {4, -2}}));
    ASSERT_TRUE(TEnPline::SplitAtSelfIntersections(&list.At(0), list.tail));
    // Cut at (8,0), then at (6,0) and at (4,0) on the shortened way out.
    ASSERT_EQ(list.Count(), 4);
    ExpectEnds(list.At(0), {P(4, 0), P(4, -2)});
    EXPECT_EQ(list.At(0).Start.x, 0);
    // Each new loop goes directly behind the polyline and pushes the earlier ones back, so the
    // loops cut at x = 8, 6 and 4 stand in the order 4, 6, 8.
    EXPECT_EQ(list.At(3).Start.x, 8) << "the first loop cut ends up last";
    // Only the one bit is tested, since the loop cut at (6,0) runs clockwise and the other two do
    // not.
    for (int k = 1; k < 4; ++k) EXPECT_TRUE(list.At(k).Flags & PlineClosed) << k;
}

}  // namespace
}  // namespace tolvex
