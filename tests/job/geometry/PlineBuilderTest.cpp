/*
 * Checks how a polyline is built up in a shared area and then turned into entity records at the
 * end of a list. A Begin call writes the start, Add calls append segments measured from the last
 * end, and an End call puts the result on a layer and leaves the area empty. The area is there
 * only while a PlineAreaScope lives, which the fixture holds for each of its tests. Used counts
 * the bytes written: 37 for a 2D start plus 30 per segment, or 47 plus 40 in 3D.
 */
#include <gtest/gtest.h>

#include <vector>

#include "config/Glob.h"
#include "job/geometry/Geometry4.h"
#include "job/geometry/PlineBuilder.h"

namespace tolvex {
namespace {

class PlineBuilderTest : public ::testing::Test {
protected:
    void TearDown() override {
        DeleteObjectList(head, tail, 6);
        Glob.InputFiltr = 0;
        ActivePlane = 1;
    }
    EntityRecord* head = nullptr;
    EntityRecord* tail = nullptr;
    PlineAreaScope area;
};

AxisPos4 P(long double x, long double y, long double z = 0) { return {x, y, z, 0}; }

TEST_F(PlineBuilderTest, AStartWithoutSegmentsBecomesAPoint) {
    BeginPline({3, 4});
    EXPECT_EQ(PlineBuilder.Used, 37);
    EndPline(12, head, tail);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->Kind, EkPoint);
    EXPECT_EQ(head->Size, 37);
    EXPECT_EQ(head->Layer, 12);
    EXPECT_EQ(static_cast<PointEntity*>(head)->P.x, 3);
    EXPECT_EQ(PlineBuilder.Used, 0);

    BeginPline3D(1, 2, 3);
    EndPline3D(5, head, tail);
    // Unlike a 2D start, a 3D start without segments stays a polyline record, with no segments in
    // it.
    EXPECT_EQ(tail->Kind, EkPline3D);
    EXPECT_EQ(tail->Size, 47);
    EXPECT_EQ(static_cast<Pline3DEntity*>(tail)->StartZ, 3);
}

TEST_F(PlineBuilderTest, SegmentsCloserThanTheToleranceAreRejected) {
    struct Case {
        AxisPos4 end;
        bool written;
    };
    // The tolerance applies to each axis, not to the length: (0.01, 0.01) is about 0.014 away yet
    // is rejected, since neither axis differs by more than 0.01.
    const std::vector<Case> cases = {
        {P(0.005L, 0.005L), false}, {P(0.02L, 0), true}, {P(0, -0.02L), true}, {P(0.01L, 0.01L), false}};
    for (const auto& c : cases) {
        BeginPline({0, 0});
        EXPECT_EQ(AddPlineSegment(c.end, 0.5L, 0.01L), c.written);
        EXPECT_EQ(PlineBuilder.Used, c.written ? 67 : 37);
        ResetPline();
    }
}

TEST_F(PlineBuilderTest, SegmentsChainFromTheLastEnd) {
    BeginPline({0, 0});
    EXPECT_TRUE(AddPlineSegment(P(10, 0), 0, 0.01L));
    // This end is only 0.001 from the last one at (10, 0), so it is dropped and the next segment
    // still starts from (10, 0).
    EXPECT_FALSE(AddPlineSegment(P(10.001L, 0), 0, 0.01L));
    EXPECT_TRUE(AddPlineSegment(P(10, 10), 1.5L, 0.01L));
    EndPline(1, head, tail);
    auto* pl = static_cast<PlineEntity*>(head);
    ASSERT_EQ(pl->Kind, EkPline);
    EXPECT_EQ(pl->Size, 97);
    ASSERT_EQ(pl->SegmentCount(), 2);
    EXPECT_EQ(pl->Segments()[1].angle, 1.5L);
    EXPECT_EQ(pl->Segments()[1].y, 10);
    EXPECT_EQ(pl->Flags, 0);
}

TEST_F(PlineBuilderTest, LinesWithinTheInputFilterMoveTheLastPoint) {
    Glob.InputFiltr = 0.1L;
    // With a filter of 0.1, the point at 0.05 replaces the start instead of adding a segment. The
    // point at 5 adds one, and 5.03 and 5.06 then shift its end, which leaves a single segment
    // from 0.05 to 5.06.
    BeginPline({0, 0});
    AddPlineLine(P(0.05L, 0));  // moves the start
    AddPlineLine(P(5, 0));
    AddPlineLine(P(5.03L, 0));
    AddPlineLine(P(5.06L, 0, 9));  // Z plays no part
    AddPlineLine(P(5.06L, 0));     // equal: nothing
    EndPline(1, head, tail);
    auto* pl = static_cast<PlineEntity*>(head);
    ASSERT_EQ(pl->SegmentCount(), 1);
    EXPECT_EQ(pl->Start.x, 0.05L);
    EXPECT_EQ(pl->Segments()[0].x, 5.06L);
}

TEST_F(PlineBuilderTest, ThreeDSegmentsUseTheSpaceDistance) {
    BeginPline3D(0, 0, 0);
    // The length here is 0.005, equal to the tolerance, and that still counts as too close.
    EXPECT_FALSE(AddPline3DSegment(P(0.003L, 0.004L, 0), 0, 0.005L));
    EXPECT_TRUE(AddPline3DSegment(P(0, 0, 1), 0, 0.005L));
    EXPECT_EQ(PlineBuilder.Used, 87);
    EndPline3D(2, head, tail);
    EXPECT_EQ(static_cast<Pline3DEntity*>(head)->Segments()[0].z, 1);
}

TEST_F(PlineBuilderTest, NothingIsBuiltWithoutAPolylineUnderConstruction) {
    EXPECT_FALSE(AddPlineSegment(P(1, 1), 0, 0));
    EXPECT_FALSE(AddPline3DSegment(P(1, 1, 1), 0, 0));
    AddPlineLine(P(1, 1));
    EndPline(1, head, tail);
    EndPline3D(1, head, tail);
    EXPECT_EQ(head, nullptr);
    BeginPline({0, 0});
    EXPECT_FALSE(AddPline3DSegment(P(1, 1, 1), 0, 0));  // a 2D polyline is under construction
}

// A polyline longer than the area holds goes on as a new polyline from the
// last end: every segment is kept, no record is larger than the area, and all
// parts land on the polyline's layer in order.
TEST_F(PlineBuilderTest, AFullAreaGoesOnAsANewPolyline) {
    struct Case {
        const char* name;
        bool threeD;
        int segments;
        int perRecord;
    };
    // The counts per record follow from the sizes: 37 + 33332 × 30 = 999,997 bytes in 2D and 47 +
    // 24998 × 40 = 999,967 in 3D, where one more segment would no longer fit. The cases therefore
    // give 3 records for 70000 segments and 2 for the others.
    const std::vector<Case> cases = {{"2D", false, 40000, 33332}, {"2D, twice full", false, 70000, 33332},
                                     {"3D", true, 30000, 24998}};
    for (const auto& c : cases) {
        if (c.threeD) BeginPline3D(0, 0, 0);
        else BeginPline({0, 0});
        int written = 0;
        for (int i = 1; i <= c.segments; ++i) {
            // The last one as a straight line through AddPlineLine.
            if (!c.threeD && i == c.segments) {
                // The input filter is 0 in this test and the point lies 1 away from the last end,
                // so it becomes a segment of its own.
                AddPlineLine(P(i, 0));
                ++written;
            } else if (c.threeD ? AddPline3DSegment(P(0, 0, i), 0, 0.5L) : AddPlineSegment(P(i, 0), 0, 0.5L)) {
                ++written;
            }
            EXPECT_LE(PlineBuilder.Used, PlineAreaSize) << c.name;
        }
        EXPECT_EQ(written, c.segments) << c.name;
        if (c.threeD) EndPline3D(7, head, tail);
        else EndPline(7, head, tail);

        int total = 0, records = 0;
        // The first part starts at 0, and each later one must start exactly where the part before
        // it ended.
        long double lastEnd = 0;
        for (EntityRecord* r = head; r; r = r->Next, ++records) {
            EXPECT_EQ(r->Layer, 7) << c.name;
            EXPECT_LE(r->Size, PlineAreaSize) << c.name;
            if (c.threeD) {
                auto* pl = static_cast<Pline3DEntity*>(r);
                ASSERT_EQ(r->Kind, EkPline3D) << c.name;
                EXPECT_EQ(pl->StartZ, lastEnd) << c.name;
                total += pl->SegmentCount();
                lastEnd = pl->Segments()[pl->SegmentCount() - 1].z;
            } else {
                auto* pl = static_cast<PlineEntity*>(r);
                ASSERT_EQ(r->Kind, EkPline) << c.name;
                EXPECT_EQ(pl->Start.x, lastEnd) << c.name;
                total += pl->SegmentCount();
                lastEnd = pl->Segments()[pl->SegmentCount() - 1].x;
            }
        }
        EXPECT_EQ(total, c.segments) << c.name;
        EXPECT_EQ(records, (c.segments + c.perRecord - 1) / c.perRecord) << c.name;
        EXPECT_EQ(lastEnd, c.segments) << c.name;
        EXPECT_EQ(PlineBuilder.Used, 0) << c.name;
        // The walk above starts at head, so records left over from one case would be counted in
        // the next.
        DeleteObjectList(head, tail, 6);
    }
}

// A polyline dropped unfinished takes its full parts with it (the leak check
// and the empty list show it).
TEST_F(PlineBuilderTest, ADroppedPolylineDropsItsFullParts) {
    BeginPline({0, 0});
    // These are more than the 33332 segments one record holds, so one full part is already set
    // aside when the second BeginPline comes.
    for (int i = 1; i <= 40000; ++i) AddPlineSegment(P(i, 0), 0, 0.5L);
    ASSERT_NE(PlineBuilder.DoneHead, nullptr);
    BeginPline({0, 0});
    EXPECT_EQ(PlineBuilder.DoneHead, nullptr);
    EndPline(1, head, tail);
    ASSERT_EQ(head, tail);
    EXPECT_EQ(head->Kind, EkPoint);
}

// A plain TEST has no fixture and so no PlineAreaScope, which means BeginPline has no area to
// start in and the calls after it find nothing under construction.
TEST(PlineBuilderOutsideABatch, DoesNothing) {
    EntityRecord* head = nullptr;
    EntityRecord* tail = nullptr;
    BeginPline({0, 0});
    EXPECT_FALSE(AddPlineSegment({1, 1, 0, 0}, 0, 0));
    EndPline(1, head, tail);
    EXPECT_EQ(head, nullptr);
}

}  // namespace
}  // namespace tolvex
