#include <gtest/gtest.h>

#include "machine/homing/Homing.h"
#include "stats/StatsRecord.h"
#include "support/LogLines.h"
#include "unitsim/HomingRouter.h"
#include "unitsim/ReferenceSwitches.h"
#include "machine/ScaleLink.h"

namespace tolvex {
namespace {

// The router of the homing tests (X, Y, Z at their switches on inputs 0..2)
// with the position monitor's scales.
class MachineReferenceRunTest : public test::ScaleLinkTest {
protected:
    void SetUp() override {
        ScaleLinkTest::SetUp();
        test::UseHomingRouter(link.sim);
        test::AddRouterSwitches(link.sim);
        sim::SetCounts(link.sim, '0', {500, 300, 400, 0});
        ReferenceDone = false;
    }
    void TearDown() override {
        HomingRunning = false;
        ScaleLinkTest::TearDown();
    }
};

// After homing the scales are zeroed and checked: a Y scale 0.2 mm off with
// a tolerance of 0.05 mm is reported, an A scale 0.05 mm off with 0.1 mm is not.
TEST_F(MachineReferenceRunTest, ScalesCheckedAfterHoming) {
    StartDevice(1);
    Glob.Pmon.Tol = {0.01L, 0.05L, 0.01L, 0.1L};
    device->SetOffset(1, 0.2);
    device->SetOffset(3, 0.05);
    ASSERT_TRUE(RunMachineReference(0));
    EXPECT_TRUE(ReferenceDone);
    EXPECT_GT(device->Zeroed(1), 0);
    EXPECT_EQ(test::SysLinesWith("Err:Pmon ScaleNull").size(), 1u);
    EXPECT_TRUE(test::Logged("Err:Pmon ScaleNullY"));
    EXPECT_EQ(codes, std::vector<int>{6134});
    EXPECT_FALSE(MoveRunning);
    EXPECT_FALSE(MoveStopped);
}

// Homing of Ip3 does not exist, nor do other selectors: nothing moves.
TEST_F(MachineReferenceRunTest, OnlyIp1AndIp2Home) {
    for (int selector : {2, 3, -1}) {
        link.sim.ClearLog();
        EXPECT_FALSE(RunMachineReference(selector));
        EXPECT_TRUE(link.sim.Received().empty());
        EXPECT_FALSE(MoveRunning);
    }
}

}  // namespace
}  // namespace tolvex
