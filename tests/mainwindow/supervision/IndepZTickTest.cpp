#include "mainwindow/supervision/IndepZTick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "machine/Positions.h"
#include "comm/link/LinkState.h"
#include "machine/IndepZLink.h"
#include "machine/MachineFlags.h"
#include "machine/IndepZState.h"
#include "machine/OutputStates.h"
#include "machine/PlcSeam.h"
#include "support/LogLines.h"
#include "unitsim/IoCommands.h"

namespace tolvex::test {
namespace {

constexpr uint16_t kUp = 1u << 0, kDown = 1u << 1;

// Mode 3 on the simulated independent Z unit '4': the height controller's
// up and down signals on its inputs 0 and 1 (active high), the torch on,
// the regulation armed, the head at the top.
class IndepZTickTest : public IndepZLinkTest {
protected:
    void SetUp() override {
        IndepZLinkTest::SetUp();
        Glob.IndepZControl = 3;
        Glob.IndepZInUpNum = 0;
        Glob.IndepZInUpPol = 1;
        Glob.IndepZInDnNum = 1;
        Glob.IndepZInDnPol = 1;
        Glob.IndepZInOkNum = 2;
        Glob.IndepZInCalNum = 3;
        OutputStates.LaserOn[0] = 1;
        IndepZTimers.regEnabled = true;
        ResetIndepZTick();
        InstallPlcEventRunner([this](int event) {
            events.push_back(event);
            return true;
        });
        link.sim.ClearLog();
    }
    void TearDown() override {
        InstallPlcEventRunner(nullptr);
        OutputStates.LaserOn[0] = 0;
        ResetIndepZTick();
        IndepZLinkTest::TearDown();
    }
    // The lines the unit received from the tick, the status and position
    // reads left out.
    std::vector<std::string> Commands() {
        std::vector<std::string> out;
        for (const std::string& line : link.sim.Received())
            if (line != "!4SR4" && line != "!4SR6" && line != "!4I1" && line != "!4I2" && line.rfind("!4P", 0) != 0)
                out.push_back(line.rfind("!4L", 0) == 0 ? "!4L.." : line);
        return out;
    }
    std::vector<int> events;
};

TEST_F(IndepZTickTest, ModeThreeFollowsTheTableOfDirections) {
    struct Case {
        const char* name;
        uint16_t inputs;
        int current;
        std::vector<std::string> sent;
        int currentAfter;
    };
    // Masks: enable the down (02) or up (01) bit, levels complemented (FC FF).
    const std::vector<Case> cases = {
        {"down from standing: stop first", kDown, 0, {"!4D"}, -1},
        // The head stands at the top: going up sends no move.
        {"up while going down: turn", kUp, -1,
         {"!4D", "!4XA", "!4SW0,01", "!4SW1,00", "!4SW2,FC", "!4SW3,FF"}, 1},
        {"down, not moving: the move down",
         kDown, -1, {"!4D", "!4SW0,02", "!4SW1,00", "!4SW2,FC", "!4SW3,FF", "!4L.."}, -1},
        {"hold while going up: stop", 0, 1, {"!4D"}, 0},
        {"hold while standing: nothing", 0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SetInputs(link.sim, '4', c.inputs);
        IndepZRegSentDir = c.current;
        link.sim.ClearLog();
        IndepZAxisTimerTimer();
        EXPECT_EQ(Commands(), c.sent);
        EXPECT_EQ(IndepZRegSentDir, c.currentAfter);
        EXPECT_FALSE(IndepZTick.busy);
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(IndepZTickTest, SpeedStepStaysUnderTheCeiling) {
    Glob.IndepZUseMult = 1;
    Glob.IndepZMulCmd = 1;
    Glob.IndepZVMult = 1.5L;
    Glob.IndepZRegStart = 10;
    Glob.IndepZRegMax = 20;
    // Going down: the first tick starts the move, the next ones find the
    // head moving and multiply the percentage.
    sim::SetInputs(link.sim, '4', kDown);
    IndepZRegSentDir = -1;
    std::vector<int32_t> percents;
    for (int i = 0; i < 3; ++i) {
        IndepZAxisTimerTimer();
        percents.push_back(IndepZTick.percent);
    }
    // 150 % gives 15 mm/s, 225 % would give 22.5 above the 20 of the ceiling.
    EXPECT_EQ(percents, (std::vector<int32_t>{100, 150, 150}));
    EXPECT_EQ(Sent("!4XM150"), 1);
}

TEST_F(IndepZTickTest, ReachedTopRunsItsEventAndHalts) {
    Glob.IndepZIntrLimUp = 1;
    sim::SetInputs(link.sim, '4', kUp);
    IndepZRegSentDir = 1;  // going up, the head already at the top
    IndepZAxisTimerTimer();
    EXPECT_EQ(events, std::vector<int>{IndepZTopEvent});
    EXPECT_TRUE(Logged("Err:Indep.Z axis reach 0"));
    EXPECT_TRUE(HaltRequest);
    EXPECT_TRUE(Logged("Sys:Flag HALT"));
    EXPECT_FALSE(IndepZTimers.regEnabled);
    EXPECT_FALSE(IndepZTick.busy);
    // The regulation is off: the next tick does nothing.
    link.sim.ClearLog();
    IndepZAxisTimerTimer();
    EXPECT_TRUE(link.sim.Received().empty());
}

// Every move of the regulation is reckoned from the head's position. A
// unit whose position answers cannot be read leaves nothing to reckon from:
// the tick moves nothing (before, it sent the head from its last reading to
// the end of its travel), halts the head, ends the regulation and raises the
// halt, and the operator is told once, not at every tick.
TEST_F(IndepZTickTest, AHeadWhosePositionCannotBeReadIsNotMovedAndToldOnce) {
    struct Case {
        const char* name;
        uint16_t inputs;
        int current;
    };
    const std::vector<Case> cases = {
        {"down, not moving: the move down", kDown, -1},
        {"up while going down: the turn", kUp, -1},
        {"down while going up: the turn", kDown, 1},
    };
    link.sim.Edit([](sim::UnitSim& s) {
        s.FindUnit('4')->On("P", [](sim::Unit&, const std::string&) { return sim::Reply::Ok("x"); });
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SetCounts(link.sim, '4', {0, 0, -8000, 0});
        IndepZPosMm = -10;  // the last reading, 10 mm above where the head stands
        IndepZPosKnown = true;
        IndepZTimers.regEnabled = true;
        HaltRequest = false;
        sim::SetInputs(link.sim, '4', c.inputs);
        IndepZRegSentDir = c.current;
        link.sim.ClearLog();
        const size_t toldBefore = op.TextsOf("TTolvMsgDialog").size();
        op.Then(MrOk, {}, "TTolvMsgDialog");
        for (int i = 0; i < 4; ++i) IndepZAxisTimerTimer();
        for (const std::string& line : link.sim.Executed()) EXPECT_NE(line.rfind("4L", 0), 0u) << line;
        EXPECT_EQ(sim::StateOf(link.sim, '4').counts[2], -8000);
        EXPECT_TRUE(op.Done());
        const std::vector<std::string> told = op.TextsOf("TTolvMsgDialog");
        ASSERT_EQ(told.size(), toldBefore + 1);
        EXPECT_EQ(told.back(), "Poloha nezávislé osy Z není známa: pohyb až po jejím načtení nebo referenci.");
        EXPECT_FALSE(IndepZPosKnown);
        EXPECT_TRUE(HaltRequest);
        EXPECT_FALSE(IndepZTimers.regEnabled);
        EXPECT_FALSE(IndepZTick.busy);
        EXPECT_GE(Sent("!4H"), 1);
    }
    EXPECT_EQ(test::SysLinesWith("Err:IndepZ regulation refused, position unknown").size(), 3u);
    EXPECT_TRUE(events.empty());
}

TEST_F(IndepZTickTest, TorchOffOrNotArmedDoesNothing) {
    sim::SetInputs(link.sim, '4', kDown);
    OutputStates.LaserOn[0] = 0;
    IndepZAxisTimerTimer();
    OutputStates.LaserOn[0] = 1;
    IndepZTimers.regEnabled = false;
    IndepZAxisTimerTimer();
    EXPECT_TRUE(link.sim.Received().empty());
}

}  // namespace
}  // namespace tolvex::test
