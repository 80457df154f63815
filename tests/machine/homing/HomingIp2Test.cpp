#include <gtest/gtest.h>

#include <algorithm>

#include "machine/homing/Homing.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/ReferenceSwitches.h"
#include "machine/MoveLink.h"

namespace tolvex {
namespace {

// Ip2 at '1' (50 steps per mm and degree) with X homing to its origin on
// input 0 and A to the far end of its travel on input 3.
class HomingIp2Test : public test::MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        Glob.Limit[1] = {100, 100, 50, 360};
        Glob.UseRefer[1] = {1, 0, 0, 1};
        Glob.RefOrig[1] = {1, 1, 1, 0};
        Glob.Vref[1] = {20, 20, 20, 30};
        Glob.RefRetreat[1] = {2, 2, 2, 2};
        Glob.RefRetract[1] = {3, 3, 3, 3};
        Glob.RefOverTravel[1] = {5, 5, 5, 5};
        Glob.InAxARefNum = 3;
        Glob.InputLevelMaskIp2 = 0x0009;
        Glob.Delay[1] = 7;
        Glob.RequireSpindleCheck = 0;
        sim::SetStopRamp(link.sim, '1', 50);
        link.sim.Edit([](sim::UnitSim& s) {
            sim::AddReferenceSwitches(s.AddUnit('1'), {{0, 0, 0, 0, -1}, {0, 3, 3, 18000, 1}});
        });
        sim::SetCounts(link.sim, '1', {2000, 0, 0, 5000});
        link.sim.ClearLog();
    }
    int Count(const std::string& command) {
        int n = 0;
        for (const std::string& r : link.sim.Received()) n += r == "!" + command || r == command;
        return n;
    }
};

TEST_F(HomingIp2Test, HomesTheUsedAxesAndSetsTheirCounters) {
    ASSERT_TRUE(MachineReferenceIp2());
    EXPECT_EQ(Count("1MU"), 1);
    EXPECT_EQ(Count("1T7"), 1);
    EXPECT_EQ(Count("1NX0"), 1);
    EXPECT_EQ(Count("1NA18000"), 1);
    EXPECT_EQ(Count("1NY0") + Count("1NZ0"), 0);
    // The A search covers its travel, retract and overtravel towards +A, on input 3.
    const std::vector<std::string> blocks = sim::MovesOf(link.sim, '1').blocks;
    EXPECT_NE(std::find(blocks.begin(), blocks.end(), "L0,0,0,18400"), blocks.end());
    EXPECT_GE(Count("1SW0,08"), 2);
    EXPECT_EQ(Count("1MD"), 1);
}

// A unit that answers busy now and then (it ran none of those lines) has
// not refused: homing sends the line again and homes, each command taking
// effect once.
TEST_F(HomingIp2Test, BusyAnswersDoNotEndHoming) {
    // In the order homing sends them: the start, X's speed mode, speed and
    // wait, the stop at the switch, the counter and the end.
    for (const char* line : {"1MU", "1@", "1D", "1T7", "1B100", "1VN", "1V1000", "1SR6", "1D", "1NX0", "1MD"})
        for (int i = 0; i < 2; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, line});
    EXPECT_TRUE(MachineReferenceIp2());
    EXPECT_EQ(link.sim.Injected().size(), 22u) << "every busy answer met its line";
    for (const char* command : {"1MU", "1T7", "1NX0", "1NA18000", "1MD", "1L0,0,0,18400"})
        EXPECT_EQ(link.sim.ExecutionCount(command), 1) << command;
}

// 2000 mm/s at 50 steps per mm does not fit the 16-bit speed value: refused,
// never sent wrapped.
TEST_F(HomingIp2Test, SpeedBeyondSixteenBitsIsRefused) {
    Glob.Vref[1][0] = 2000;
    EXPECT_FALSE(MachineReferenceIp2());
    for (const std::string& r : link.sim.Received()) EXPECT_EQ(r.find("1V"), std::string::npos) << r;
    EXPECT_EQ(CurStepsIp2, AxisSteps4{});
    bool logged = false;
    for (const std::string& l : Log.SysRing().InOrder()) logged |= l.find("Err:RefMove Ip2") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace tolvex
