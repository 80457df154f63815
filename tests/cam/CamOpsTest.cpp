/*
 * Exercises the functions that keep the operation table: adding and deleting entities as parents
 * or children, looking up the operations of one entity, and emptying the table. They all work on
 * the global TOpList, whose lists hold plain pointers to entities owned by the tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cam/CamOps.h"
#include "job/geometry/Entities.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

class CamOps : public ::testing::Test {
protected:
    void SetUp() override { TOpList = CamOpTable{}; }
    // The table outlives the fixture, so without this it would keep pointers to a, b and c after
    // they are destroyed.
    void TearDown() override { TOpList = CamOpTable{}; }
    EntityRecord a, b, c;
};

TEST_F(CamOps, AddingTwiceKeepsOneEntryAndDeletingKeepsTheOrder) {
    AddOpParent(&a, 4);
    AddOpParent(&b, 4);
    // The repeated add is ignored and does not move the entry: a stays first.
    AddOpParent(&a, 4);
    AddOpParent(&c, 4);
    EXPECT_EQ(TOpList.Ops[4].Parents, (std::vector<EntityRecord*>{&a, &b, &c}));
    DeleteOpParent(&b, 4);
    EXPECT_EQ(TOpList.Ops[4].Parents, (std::vector<EntityRecord*>{&a, &c}));
    // Neither call finds its entity: b is already gone, and a is a parent, which deleting a child
    // must not touch.
    DeleteOpParent(&b, 4);
    DeleteOpChild(&a, 4);
    EXPECT_EQ(TOpList.Ops[4].Parents, (std::vector<EntityRecord*>{&a, &c}));
}

TEST_F(CamOps, InvalidCallsChangeNothing) {
    AddOpChild(nullptr, 0);
    AddOpChild(&a, -1);
    // Valid indexes run from 0 to MaxCamOps - 1, so this is the first one past the end.
    AddOpChild(&a, MaxCamOps);
    DeleteOpChild(&a, MaxCamOps);
    for (const auto& op : TOpList.Ops) EXPECT_TRUE(op.Children.empty());
}

TEST_F(CamOps, MembershipTableReportsParentBeforeChild) {
    TOpList.Count = 3;
    AddOpChild(&a, 0);
    AddOpChild(&a, 1);
    AddOpParent(&a, 1);
    AddOpParent(&a, 2);
    AddOpParent(&a, 5);  // beyond the operations in use
    EntityOpTable table;
    // Each entry becomes 0 for no membership, 1 for parent or 2 for child. Operation 1 has the
    // entity in both lists and reports 1. Operation 5 has it too, but a Count of 3 leaves it at 0.
    GetEntityOps(&a, table);
    EXPECT_EQ(table[0], 2);
    EXPECT_EQ(table[1], 1);
    EXPECT_EQ(table[2], 1);
    EXPECT_EQ(table[5], 0);
    // The table is reused on purpose: entry 0 still holds the 2 found for a, and the call must
    // overwrite it.
    GetEntityOps(&b, table);
    EXPECT_EQ(table[0], 0);
}

// Emptying the table resets every operation's settings and lists, depth to
// "not set", and keeps each operation's status and master.
TEST_F(CamOps, InitOpsEmptiesTheTable) {
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    TOpList.Count = 4;
    // The last slot lies far beyond the Count of 4, so clearing only the operations in use would
    // not be enough. As a reference, op shows the slot's state after InitOps as well.
    TCamOp& op = TOpList.Ops[MaxCamOps - 1];
    op.OpName = "Kapsa";
    op.OpStatus = 2;
    op.OpMID = 7;
    op.OpType = 3;
    op.OpLa2 = 5;
    op.ParentCount = 1;
    op.OpFlag8 = 1;
    op.C3D = 1;
    op.C3DAngle = 30;
    op.OpByte3 = 9;
    op.OpValue11 = 2.5L;
    op.OpDepth = 4;
    AddOpParent(&a, MaxCamOps - 1);
    AddOpChild(&b, 0);
    InitOps();
    EXPECT_EQ(TOpList.Count, 0);
    for (const TCamOp& o : TOpList.Ops) {
        EXPECT_EQ(o.OpDepth, -1);
        EXPECT_TRUE(o.Parents.empty());
        EXPECT_TRUE(o.Children.empty());
    }
    EXPECT_EQ(op.OpName, "");
    EXPECT_EQ(op.OpType, 0);
    EXPECT_EQ(op.OpLa2, 0);
    EXPECT_EQ(op.ParentCount, 0);
    EXPECT_EQ(op.OpFlag8, 0);
    EXPECT_EQ(op.C3D, 0);
    EXPECT_EQ(op.C3DAngle, 0);
    EXPECT_EQ(op.OpByte3, 0);
    EXPECT_EQ(op.OpValue11, 0);
    EXPECT_EQ(op.OpStatus, 2);
    EXPECT_EQ(op.OpMID, 7);
    EXPECT_TRUE(test::Logged("Sys:Init CamOps"));
}

// The lists grow with their members: an operation takes more than the
// thousand entities a fixed table would hold, and nothing lands beside it.
TEST_F(CamOps, ListsTakeMoreThanAThousandEntities) {
    // Sized once and never grown, so the element addresses stored in the list stay valid while
    // they are compared.
    std::vector<EntityRecord> many(1001);
    for (EntityRecord& e : many) AddOpParent(&e, 2);
    EXPECT_EQ(TOpList.Ops[2].Parents.size(), 1001u);
    EXPECT_EQ(TOpList.Ops[2].Parents.back(), &many.back());
    EXPECT_TRUE(TOpList.Ops[1].Parents.empty());
    EXPECT_TRUE(TOpList.Ops[3].Parents.empty());
}

}  // namespace
}  // namespace tolvex
