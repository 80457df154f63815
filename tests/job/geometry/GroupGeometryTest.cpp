/*
 * Builds a group inside a group and checks that a move reaches the nested members and that the
 * bounds take in their new positions.
 */
#include "job/geometry/GroupGeometry.h"

#include <gtest/gtest.h>

#include "job/PlineSamples.h"

namespace tolvex {
namespace {

class GroupGeometry : public test::InXYPlane {};

TEST_F(GroupGeometry, MovingAGroupMovesNestedMembersAndBoundsCoverThem) {
    GroupEntity* outer = NewGroupEntity(1);
    GroupEntity* inner = NewGroupEntity(1);
    TEnPoint::CreatePoint({1, 1}, 1, outer->ChildHead, outer->ChildTail);
    TEnPline::CreateLine({2, 2}, {5, 3}, inner->ChildHead, inner->ChildTail, 1);
    TextEntity* text = NewTextEntity(1);
    text->X0 = 1, text->InkMin = {1, 0}, text->InkMax = {4, 9}, text->Box[2] = {4, 9};
    ListAppend(text, inner->ChildHead, inner->ChildTail);
    ListAppend(inner, outer->ChildHead, outer->ChildTail);

    MoveGroup(*outer, {10, 20, 0, 0});
    auto* line = static_cast<PlineEntity*>(inner->ChildHead);
    EXPECT_EQ(line->Start.x, 12);
    EXPECT_EQ(line->Segments()[0].y, 23);
    EXPECT_EQ(text->X0, 11);
    EXPECT_EQ(text->Box[2].y, 29);

    AxisPos4 min, max;
    GetGroupBounds(*outer, min, max);
    // After the move the point is at (11, 21), the line runs from (12, 22) to (15, 23) and the
    // text's ink spans (11, 20) to (14, 29), so the line sets the largest X and the text both Y
    // limits.
    EXPECT_EQ(min.X, 11);
    EXPECT_EQ(min.Y, 20);
    EXPECT_EQ(max.X, 15);
    EXPECT_EQ(max.Y, 29);

    // An empty nested group adds nothing; an empty group keeps the start box.
    GroupEntity* empty = NewGroupEntity(1);
    GetGroupBounds(*empty, min, max);
    EXPECT_EQ(min.X, 10000);
    EXPECT_EQ(max.Y, -10000);
    ListAppend(empty, outer->ChildHead, outer->ChildTail);
    GetGroupBounds(*outer, min, max);
    EXPECT_EQ(max.X, 15);

    // The nested groups, the empty one included, hang in outer's child list by now, so deleting
    // outer as a one-element list covers them too.
    EntityRecord* head = outer;
    EntityRecord* tail = outer;
    DeleteObjectList(head, tail, 6);
}

}  // namespace
}  // namespace tolvex
