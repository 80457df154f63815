#include <algorithm>

#include "plc/PlcLink.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "machine/sequences/MotionSequences.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/IoCommands.h"
#include "job/program/LoadedJob.h"

namespace tolvex::test {
namespace {

// Ip1 (100 steps per mm on X and Y, 200 on Z) with the PLC's tolerance of
// 0.01 mm on every axis, and the speed value a job left, which an event that
// moved Ip1 gives back at its end.
class PlcMoveCommandsTest : public PlcLinkTest {
protected:
    void SetUp() override {
        PlcLinkTest::SetUp();
        RPlc.PlcMoveTolX = RPlc.PlcMoveTolY = RPlc.PlcMoveTolZ = RPlc.PlcMoveTolA = 0.01L;
        LastSpeedValue = 1500;
    }
    void ResetIp1() {
        PlcLinkTest::ResetIp1();
        LastSpeedValue = 1500;
    }
    // The blocks Ip1 took that move something.
    std::vector<std::string> Moves() {
        std::vector<std::string> moves = Blocks();
        moves.erase(std::remove(moves.begin(), moves.end(), "L0"), moves.end());
        return moves;
    }
    int SysCount(const std::string& text) {
        int n = 0;
        for (const std::string& line : SysLines()) n += line.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(PlcMoveCommandsTest, MovesToTheirTargets) {
    struct Case {
        const char* name;
        sim::InterpolatorState::Counts start;  // as Ip1 counts (Z the other way)
        const char* lines;
        const char* error;
        sim::InterpolatorState::Counts end;
    };
    const Case cases[] = {
        // MOVEREL takes its coordinates as absolute ones, like MOVEABS.
        {"MOVEREL to X 10 from X 5", {500, 0, 0, 0}, "ADR=0\r\nSPEED=20\r\nMOVEREL=X10\r\n", "", {1000, 0, 0, 0}},
        {"MOVEREL keeps the axes not given", {500, 300, 400, 0}, "ADR=0\r\nSPEED=20\r\nMOVEREL=Z-5\r\n", "",
         {500, 300, 1000, 0}},
        {"absent axes stay", {500, 300, 0, 0}, "ADR=0\r\nSPEED=20\r\nMOVEABS=X10\r\n", "", {1000, 300, 0, 0}},
        {"Z down counts up", {0, 0, 0, 0}, "ADR=0\r\nSPEED=20\r\nMOVEABS=Z-5\r\n", "", {0, 0, 1000, 0}},
        {"X must come first", {0, 0, 0, 0}, "ADR=0\r\nSPEED=20\r\nMOVEABS=Y20 X10\r\n", "", {0, 2000, 0, 0}},
        {"parameter as operand", {0, 0, 0, 0}, "ADR=0\r\nSPEED=20\r\nMOVEREL=X P1\r\n", "", {250, 0, 0, 0}},
        {"no unit", {0, 0, 0, 0}, "SPEED=20\r\nMOVEABS=X10\r\n", "Line:2=MOVEABS adr not set", {0, 0, 0, 0}},
        {"no speed", {0, 0, 0, 0}, "ADR=0\r\nMOVEABS=X10\r\n", "Line:2=MOVEABS speed not set", {0, 0, 0, 0}},
        {"no axis", {0, 0, 0, 0}, "ADR=0\r\nSPEED=20\r\nMOVEABS=Q10\r\n", "Line:3=MOVEABS no Coords", {0, 0, 0, 0}},
        {"relative only on Ip1", {0, 0, 0, 0}, "ADR=1\r\nSPEED=20\r\nMOVEREL=X10\r\n",
         "Line:3=MOVEREL only for IpAdr", {0, 0, 0, 0}},
        {"digital unit", {0, 0, 0, 0}, "ADR=4\r\nSPEED=20\r\nMOVEABS=X10\r\n", "Line:3=MOVEABS only for Ip units",
         {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        sim::SetCounts(link.sim, '0', c.start);
        LoadEvents({{7, c.lines}});
        RPlc.ParamValues[1] = "2.5";
        EXPECT_EQ(RunPlcEvent(7), *c.error == 0);
        if (*c.error) {
            EXPECT_TRUE(HasLine(SysLines(), c.error));
        }
        EXPECT_EQ(CountsOf('0'), c.end);
        // One block per move: nothing was sent twice.
        EXPECT_LE(Moves().size(), 1u);
    }
}

TEST_F(PlcMoveCommandsTest, MovesAnAuxiliaryInterpolator) {
    Glob.AxisMaxSpeedIp2 = {100, 100, 100, 100};
    LoadEvents({{7, "ADR=1\r\nSPEED=10\r\nMOVEABS=X10 A2\r\n"}});
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_EQ(CountsOf('1'), (sim::InterpolatorState::Counts{500, 0, 0, 100}));
    EXPECT_EQ(CountsOf('0'), (sim::InterpolatorState::Counts{0, 0, 0, 0}));
}

// An obstacle stops X 0.5 mm short: the move goes out four times with the
// diagnostics each time, then fails with Error set, which an IF ERROR on the
// next line takes up. The held flags are back either way.
TEST_F(PlcMoveCommandsTest, ATargetNotReachedIsSentFourTimes) {
    sim::SetObstacle(link.sim, '0', 0, 950);
    const std::string move = "ADR=0\r\nSPEED=20\r\nMOVEABS=X10\r\n";
    LoadEvents({{7, move + "IF ERROR\r\nSLEEP=0\r\nENDIF\r\n"}, {8, move + "SLEEP=0\r\n"}});
    FeedOverrideHold = 0;
    LoadedJob.JobWithoutRotaryFeed = 1;

    ResetSleeps();
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_EQ(Sleeps(), 1);
    EXPECT_EQ(Moves(), (std::vector<std::string>{"L1000", "L50", "L50", "L50"}));
    EXPECT_EQ(SysCount("Err:MoveAbs HALT,Run=false INTA=false"), 4);
    EXPECT_EQ(SysCount("Err:pos. diff. X=-0.5 Y=0 Z=0 A=0"), 4);
    EXPECT_EQ(SysCount("Err:Try again"), 3);
    EXPECT_EQ(SysCount("Err:YKC Status6="), 4);
    EXPECT_EQ(FeedOverrideHold, 0);
    EXPECT_EQ(LoadedJob.JobWithoutRotaryFeed, 1);

    // Run from inside a motion sequence, the diagnostics say so.
    ResetIp1();
    sim::SetObstacle(link.sim, '0', 0, 950);
    ResetSleeps();
    MoveRunning = true;
    EXPECT_FALSE(RunPlcEvent(8));
    MoveRunning = false;
    EXPECT_EQ(Sleeps(), 0);
    EXPECT_TRUE(HasLine(SysLines(), "Line:4=MOVEABS position not reached"));
    EXPECT_EQ(SysCount("Err:MoveAbs HALT,Run=true INTA=false"), 4);
    EXPECT_EQ(FeedOverrideHold, 0);
    EXPECT_EQ(LoadedJob.JobWithoutRotaryFeed, 1);
    LoadedJob.JobWithoutRotaryFeed = 0;
}

// An interrupt that stops the move is the machine's own answer: the move is
// not sent again.
TEST_F(PlcMoveCommandsTest, AnInterruptedMoveIsNotRepeated) {
    // Only sleeps move the clock: on a loaded machine the exchanges before
    // the block would otherwise use up the time until the input comes, and
    // the move would run whole.
    clock.StopRealTime();
    Glob.IntrEnableMaskIp1 = Glob.InputLevelMaskIp1 = 0x0001;
    LoadEvents({{7, "ADR=0\r\nSPEED=20\r\nMOVEABS=X10\r\nIF ERROR\r\nSLEEP=0\r\nENDIF\r\n"}});
    sim::PlanInputs(link.sim, '0', 0x0001, 200);
    ResetSleeps();
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_EQ(Sleeps(), 1);
    EXPECT_EQ(Moves(), (std::vector<std::string>{"L1000"}));
    EXPECT_LT(CountsOf('0')[0], 1000);
    EXPECT_EQ(SysCount("Err:Try again"), 0);
    Glob.IntrEnableMaskIp1 = Glob.InputLevelMaskIp1 = 0;
}

// On a unit with a long stop ramp the axes coast on after the interrupt:
// the move takes the position where they come to stand, and does not go
// out again from a position read on the way.
TEST_F(PlcMoveCommandsTest, AnInterruptedMoveOnALongRampReadsWhereTheAxesStand) {
    // Only sleeps move the clock: the reads of one instant always agree.
    clock.StopRealTime();
    sim::SetStopRamp(link.sim, '0', 5000);
    Glob.IntrEnableMaskIp1 = Glob.InputLevelMaskIp1 = 0x0001;
    LoadEvents({{7, "ADR=0\r\nSPEED=20\r\nMOVEABS=X100\r\nIF ERROR\r\nSLEEP=0\r\nENDIF\r\n"}});
    sim::PlanInputs(link.sim, '0', 0x0001, 200);
    ResetSleeps();
    EXPECT_TRUE(RunPlcEvent(7));
    Glob.IntrEnableMaskIp1 = Glob.InputLevelMaskIp1 = 0;
    EXPECT_EQ(Sleeps(), 1);
    const AxisSteps4 reported = LastReadSteps;
    // Long after: the unit brought to the present by one more command.
    SleepMs(10000);
    ASSERT_EQ(SendCommand("0@"), 0);
    EXPECT_EQ(Arr(reported), Arr(SimPosition()));
    EXPECT_GT(reported.X, 0);
    EXPECT_LT(reported.X, 10000);
    EXPECT_EQ(Moves(), (std::vector<std::string>{"L10000"}));
    EXPECT_EQ(SysCount("Err:Try again"), 0);
}

// An event run inside a job (its sends let window messages through): while
// its move runs, what the window starts meanwhile (a user button's action,
// a manual panel) sees a move running and starts none of its own; afterwards
// the flag is as before.
TEST_F(PlcMoveCommandsTest, TheMoveRunsAsAMoveForTheRestOfTheProgram) {
    struct Case {
        const char* name;
        const char* lines;
        char unit;
    };
    const Case cases[] = {
        {"MOVEABS on Ip1", "ADR=0\r\nSPEED=20\r\nMOVEABS=X10\r\n", '0'},
        {"MOVEREL on Ip1", "ADR=0\r\nSPEED=20\r\nMOVEREL=X10\r\n", '0'},
        {"MOVEABS on Ip2", "ADR=1\r\nSPEED=10\r\nMOVEABS=X10\r\n", '1'},
    };
    Glob.AxisMaxSpeedIp2 = {100, 100, 100, 100};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        sim::SetCounts(link.sim, c.unit, {0, 0, 0, 0});
        LoadEvents({{7, c.lines}});
        int pumps = 0, pumpsWhileRunning = 0;
        op.onProcessMessages = [&] {
            ++pumps;
            pumpsWhileRunning += MoveRunning ? 1 : 0;
        };
        AutoRunActive = true;
        EXPECT_TRUE(RunPlcEvent(7));
        AutoRunActive = false;
        op.onProcessMessages = {};
        EXPECT_EQ(CountsOf(c.unit)[0], c.unit == '0' ? 1000 : 500);
        EXPECT_GT(pumpsWhileRunning, 0) << pumps << " window passes, none saw the move";
        EXPECT_FALSE(MoveRunning);
    }
}

TEST_F(PlcMoveCommandsTest, TestModeReportsTheTarget) {
    RPlc.TestMode = 1;
    LoadEvents({{7, "ADR=0\r\nSPEED=20\r\nMOVEABS=X10 Y2.5\r\n"}});
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_TRUE(HasLine(PlcLines(), "Plc:Result=Xabs=10 Yabs=2.5 Zabs=0 Aabs=0 F20"));
    EXPECT_TRUE(Moves().empty());
}

}  // namespace
}  // namespace tolvex::test
