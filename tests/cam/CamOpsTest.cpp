#include <gtest/gtest.h>

#include <vector>

#include "cam/CamOps.h"
#include "job/geometry/Entities.h"

namespace tolvex {
namespace {

class CamOps : public ::testing::Test {
protected:
    void SetUp() override { TOpList = CamOpTable{}; }
    void TearDown() override { TOpList = CamOpTable{}; }
    EntityRecord a, b, c;
};

TEST_F(CamOps, AddingTwiceKeepsOneEntryAndDeletingKeepsTheOrder) {
    AddOpParent(&a, 4);
    AddOpParent(&b, 4);
    AddOpParent(&a, 4);
    AddOpParent(&c, 4);
    EXPECT_EQ(TOpList.Ops[4].Parents, (std::vector<EntityRecord*>{&a, &b, &c}));
    DeleteOpParent(&b, 4);
    EXPECT_EQ(TOpList.Ops[4].Parents, (std::vector<EntityRecord*>{&a, &c}));
    DeleteOpParent(&b, 4);
    DeleteOpChild(&a, 4);
    EXPECT_EQ(TOpList.Ops[4].Parents, (std::vector<EntityRecord*>{&a, &c}));
}

TEST_F(CamOps, InvalidCallsChangeNothing) {
    AddOpChild(nullptr, 0);
    AddOpChild(&a, -1);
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
    GetEntityOps(&a, table);
    EXPECT_EQ(table[0], 2);
    EXPECT_EQ(table[1], 1);
    EXPECT_EQ(table[2], 1);
    EXPECT_EQ(table[5], 0);
    GetEntityOps(&b, table);
    EXPECT_EQ(table[0], 0);
}

}  // namespace
}  // namespace tolvex
