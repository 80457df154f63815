#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>

#include "machine/homing/Homing.h"
#include "unitsim/HomingRouter.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/ReferenceSwitches.h"
#include "machine/MoveLink.h"
#include "stats/StatsRecord.h"

namespace tolvex {
namespace {

// Ip2 at '1' as the homing tests home it (unitsim/HomingRouter.h), standing
// at X 2000 and A 5000 with Z on its switch.
class HomingIp2Test : public test::MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        test::UseIp2Homing(link.sim);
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
// never sent wrapped. The failure is counted for X in Ip2's own counters,
// never in Ip1's.
TEST_F(HomingIp2Test, SpeedBeyondSixteenBitsIsRefused) {
    Glob.Vref[1][0] = 2000;
    Rstatistic.RefErrs = {};
    EXPECT_FALSE(MachineReferenceIp2());
    EXPECT_EQ(Rstatistic.RefErrs[1], (std::array<int64_t, 4>{1, 0, 0, 0}));
    EXPECT_EQ(Rstatistic.RefErrs[0], (std::array<int64_t, 4>{}));
    for (const std::string& r : link.sim.Received()) EXPECT_EQ(r.find("1V"), std::string::npos) << r;
    EXPECT_EQ(CurStepsIp2, AxisSteps4{});
    bool logged = false;
    for (const std::string& l : Log.SysRing().InOrder()) logged |= l.find("Err:RefMove Ip2") != std::string::npos;
    EXPECT_TRUE(logged);
}

// Ip2's Z counts upwards: homed to its origin it searches down to the switch
// at count 0, to the far end it searches up to a switch there; the leave and
// the retract run back from the switch, and the unit ends within its travel,
// by the switch, with the counter the reference point gives.
struct ZCase {
    const char* name;
    bool farEnd;
    std::vector<std::string> blocks;  // search, leave, retract
    const char* counter;
    int64_t count;              // the unit's Z counter afterwards
    int64_t nearest, farthest;  // where Z stands afterwards
};

void PrintTo(const ZCase& c, std::ostream* os) { *os << c.name; }

class HomingIp2ZTest : public test::MoveLinkTest, public ::testing::WithParamInterface<ZCase> {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        test::UseIp2Homing(link.sim, GetParam().farEnd);
        Glob.UseRefer[1] = {0, 0, 1, 0};
        sim::SetCounts(link.sim, '1', {0, 0, 1000, 0});
        link.sim.ClearLog();
    }
};

TEST_P(HomingIp2ZTest, ZSearchesItsSwitchWithinItsTravel) {
    const ZCase& c = GetParam();
    ASSERT_TRUE(MachineReferenceIp2());
    EXPECT_EQ(sim::MovesOf(link.sim, '1').blocks, c.blocks);
    int counters = 0;
    for (const std::string& r : link.sim.Received()) counters += r == std::string("!") + c.counter;
    EXPECT_EQ(counters, 1);
    const sim::InterpolatorState z = sim::StateOf(link.sim, '1');
    EXPECT_EQ(z.counts[2], c.count);
    EXPECT_GE(z.Place(2), c.nearest);
    EXPECT_LE(z.Place(2), c.farthest);
    EXPECT_EQ(z.Place(0), 0) << "only Z moved";
}

INSTANTIATE_TEST_SUITE_P(
    ReferencePoints, HomingIp2ZTest,
    ::testing::Values(ZCase{"Origin", false, {"L0,0,-2900", "L0,0,100", "L0,0,150"}, "1NZ0", 0, 150, 160},
                      ZCase{"FarEnd", true, {"L0,0,2900", "L0,0,-100", "L0,0,-150"}, "1NZ2500", 2500, 2340, 2350}),
    [](const ::testing::TestParamInfo<ZCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvex
