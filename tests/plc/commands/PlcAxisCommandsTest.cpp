#include "plc/PlcLink.h"
#include "machine/homing/Homing.h"
#include "machine/sequences/MotionSequences.h"
#include "stats/StatsRecord.h"
#include "unitsim/HomingRouter.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/ReferenceSwitches.h"

namespace tolvex::test {
namespace {

// Ip1 is the homing tests' router; Ip3 at '2' has no homing.
class PlcAxisCommandsTest : public PlcLinkTest {
protected:
    void SetUp() override {
        PlcLinkTest::SetUp();
        Glob.Ip3Adr = '2';
        test::UseHomingRouter(link.sim);
        test::AddRouterSwitches(link.sim);
        Glob.UseRefer[2] = {1, 1, 1, 1};
    }
    void TearDown() override {
        HomingRunning = false;
        PlcLinkTest::TearDown();
    }
};

TEST_F(PlcAxisCommandsTest, HomingRefusals) {
    Glob.UseRefer[0][0] = 0;
    struct Case {
        const char* lines;
        const char* error;
    };
    const Case cases[] = {
        {"HOMEAXIS=X\r\n", "Line:1=HOMEAXIS adr not set"},
        {"ADR=1\r\nHOMEAXIS=ALL\r\n", "Line:2=Axis:ALL is not a valid axis"},
        {"ADR=0\r\nHOMEAXIS=X\r\n", "Line:2=Homing of axis X is off"},
        {"ADR=0\r\nHOMEAXIS=Q\r\n", "Line:2=Axis:Q is not a valid axis"},
        {"ADR=4\r\nHOMEAXIS=X\r\n", "Line:2=Adr:4 is not a motion unit"},
        {"ADR=2\r\nHOMEAXIS=Y\r\n", "Line:2=Homing axis Y FAILED"},
    };
    for (const Case& c : cases) ExpectEventEnds(c.lines, c.error);
    EXPECT_EQ(Sent("!0MU"), 0) << "nothing homed";
    EXPECT_EQ(Glob.UseRefer[2], (Flags4{1, 1, 1, 1}));
}

// Only Y homes; the unit's homing flags are as before.
TEST_F(PlcAxisCommandsTest, HomesOneAxis) {
    sim::SetCounts(link.sim, '0', {500, 700, 300, 0});
    LoadEvents({{7, "ADR=0\r\nHOMEAXIS=Y\r\n"}});
    ReferenceDone = false;
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_TRUE(HasLine(PlcLines(), "Plc:Homing OK"));
    // Homed through the motion sequence, which keeps the result.
    EXPECT_TRUE(ReferenceDone);
    EXPECT_FALSE(MoveRunning);
    EXPECT_EQ(Sent("!0NY0"), 1);
    EXPECT_EQ(Sent("!0NX0"), 0);
    EXPECT_EQ(Sent("!0NZ0"), 0);
    EXPECT_EQ(Glob.UseRefer[0], (Flags4{1, 1, 1, 0}));
    const auto counts = sim::StateOf(link.sim, '0').counts;
    EXPECT_EQ(counts[0], 500);
    EXPECT_EQ(counts[2], 300);
}

// The second interpolator homes its Z alone: down to its switch (Ip2 counts
// Z upwards), back off it, and its counter set; its other homing flags stay.
TEST_F(PlcAxisCommandsTest, HomesTheZOfTheSecondInterpolator) {
    test::UseIp2Homing(link.sim);
    Glob.UseRefer[1] = {1, 0, 1, 1};
    sim::SetCounts(link.sim, '1', {700, 0, 1000, 0});
    LoadEvents({{7, "ADR=1\r\nHOMEAXIS=Z\r\n"}});
    link.sim.ClearLog();
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_TRUE(HasLine(PlcLines(), "Plc:Homing OK"));
    EXPECT_EQ(sim::MovesOf(link.sim, '1').blocks, (std::vector<std::string>{"L0,0,-2900", "L0,0,100", "L0,0,150"}));
    EXPECT_EQ(Sent("!1NZ0"), 1);
    EXPECT_EQ(Sent("!1NX0") + Sent("!1NA18000"), 0);
    const sim::InterpolatorState ip2 = sim::StateOf(link.sim, '1');
    EXPECT_EQ(ip2.counts[2], 0);
    EXPECT_GE(ip2.Place(2), 150);
    EXPECT_LE(ip2.Place(2), 160);
    EXPECT_EQ(ip2.Place(0), 700);
    EXPECT_EQ(Glob.UseRefer[1], (Flags4{1, 0, 1, 1}));
}

// The counters take the coordinates; Z is counted the other way by the unit.
TEST_F(PlcAxisCommandsTest, SetsTheCounters) {
    sim::SetCounts(link.sim, '0', {500, 700, 0, 0});
    LoadEvents({{7, "ADR=0\r\nSETYKCPOS=X10 Z-5\r\n"}, {8, "ADR=1\r\nSETYKCPOS=X10\r\n"}});
    CurPosMm = {5, 7, 0, 0};
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_EQ(Sent("!0NX1000"), 1);
    EXPECT_EQ(Sent("!0NZ1000"), 1);
    EXPECT_EQ(Sent("!0NY700"), 0);
    EXPECT_EQ(sim::StateOf(link.sim, '0').counts, (sim::InterpolatorState::Counts{1000, 700, 1000, 0}));
    EXPECT_EQ(CurPosMm.X, 10);
    EXPECT_EQ(CurPosMm.Z, -5);

    EXPECT_FALSE(RunPlcEvent(8));
    EXPECT_TRUE(HasLine(SysLines(), "Line:2=SETYKCPOS only for Ip units"));

    // A dry test leaves the counters alone.
    link.sim.ClearLog();
    RPlc.TestMode = 1;
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_TRUE(HasLine(PlcLines(), "Plc:Result=X=10 Y=7 Z=-5 A=0"));
    EXPECT_EQ(Sent("!0NX1000"), 0);
}

}  // namespace
}  // namespace tolvex::test
