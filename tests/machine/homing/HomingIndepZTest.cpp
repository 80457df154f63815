#include "machine/homing/HomingIndepZ.h"

#include <gtest/gtest.h>

#include "base/MainWindowControls.h"
#include "machine/homing/Homing.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/UnitSim.h"
#include "unitsim/MoveCommands.h"
#include "unitsim/ReferenceSwitches.h"
#include "unitsim/Machine.h"
#include "machine/MoveLink.h"

namespace tolvex {
namespace {

// The independent Z unit at '7' with its reference switch on input 3, closed
// at the top of its travel (count 0 and above).
class HomingIndepZTest : public test::MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        sim::MachineSpec spec;
        spec.interpolators.clear();
        spec.indepZ = "7";
        spec.stopMs = 50;
        spec.referenceSwitches = {{'7', 2, 3, 0, 1}};
        sim::BuildMachine(link.sim, spec);
        Glob.IndepZPosAdr = '7';
        Glob.IndepZUse = 1;
        Glob.IndepZRefAxis = 1;
        Glob.IndepZControl = 1;
        Glob.IndepZKrNaMm = 100;
        Glob.IndepZLimit = 30;
        Glob.IndepZVRef = 10;
        Glob.IndepZInRefNum = 3;
        Glob.IndepZInputLevelMask = 0x0008;
        Glob.IndepZCalAfterRef = 0;
        link.sim.ClearLog();
    }
    void TearDown() override {
        Glob.IndepZPosAdr = 'N';
        MoveLinkTest::TearDown();
    }
    std::vector<std::string> UnitCommands() {
        std::vector<std::string> out;
        for (std::string r : link.sim.Received()) {
            if (!r.empty() && r[0] == '!') r.erase(0, 1);
            if (r.rfind("7", 0) == 0 && r != "7SR6" && r != "7P") out.push_back(r);
        }
        return out;
    }
};

TEST_F(HomingIndepZTest, FindsTheSwitchAndZeroesTheUnit) {
    for (int32_t start : {-1500, -10, -2900}) {
        SCOPED_TRACE(start);
        clock.SleepMs(1000);  // the axis comes to rest between the runs
        sim::SetCounts(link.sim, '7', {0, 0, start, 0});
        link.sim.ClearLog();
        ASSERT_TRUE(HomeIndepZIfUsed());
        const std::vector<std::string> expected = {"7SW0,08", "7SW2,08", "7V1000", "7L4000", "7D",
                                                   "7SW0,08", "7SW2,F7", "7V100",  "7L-1030", "7D", "7N"};
        EXPECT_EQ(UnitCommands(), expected);
        // Zeroed where the switch opened; the axis then coasts over its
        // ramp (50 ms at 100 steps/s) by a few steps at most.
        clock.SleepMs(1000);
        sim::InterpolatorState::Counts c{};
        link.sim.Edit([&](sim::UnitSim& s) { c = s.AddUnit('7').ip.counts; });
        EXPECT_LE(c[2], 0);
        EXPECT_GE(c[2], -3);
        EXPECT_EQ(ShownOn(Display::HomeStateZ).back(), "OK!");
    }
}

// A head that stops at once (a 1 ms ramp) already stands when the status
// after the switch comes: the interrupt still tells that it found it.
TEST_F(HomingIndepZTest, SwitchFoundWhenTheHeadStandsBeforeTheStatus) {
    sim::SetStopRamp(link.sim, '7', 1);
    sim::SetCounts(link.sim, '7', {0, 0, -1500, 0});
    ASSERT_TRUE(HomeIndepZIfUsed());
    EXPECT_EQ(ShownOn(Display::HomeStateZ).back(), "OK!");
}

// A unit that answers busy now and then (it ran none of those lines) has
// not refused, nor has a busy status poll told that the head stands: homing
// asks again and homes, each command taking effect once.
TEST_F(HomingIndepZTest, BusyAnswersDoNotEndHoming) {
    sim::SetCounts(link.sim, '7', {0, 0, -1500, 0});
    // In the order homing sends them.
    for (const char* line : {"7SW0,08", "7V1000", "7L4000", "7SR6", "7D", "7SW2,F7", "7V100", "7L-1030", "7SR6", "7D",
                             "7N"})
        for (int i = 0; i < 2; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, line});
    ASSERT_TRUE(HomeIndepZIfUsed());
    EXPECT_EQ(link.sim.Injected().size(), 22u) << "every busy answer met its line";
    for (const char* command : {"7V1000", "7L4000", "7V100", "7L-1030", "7N"})
        EXPECT_EQ(link.sim.ExecutionCount(command), 1) << command;
    EXPECT_EQ(ShownOn(Display::HomeStateZ).back(), "OK!");
}

// A unit whose switch never closes ends the search with "Nenalezen".
TEST_F(HomingIndepZTest, MissingSwitchFails) {
    Glob.IndepZInRefNum = 4;  // nothing is wired to input 4
    Glob.IndepZInputLevelMask = 0x0010;
    sim::SetCounts(link.sim, '7', {0, 0, -1500, 0});
    EXPECT_FALSE(HomeIndepZIfUsed());
    EXPECT_EQ(ShownOn(Display::HomeStateZ).back(), "Nenalezen");
    EXPECT_EQ(UnitCommands().back(), "7L4000");
}

// The operator's halt during the search: the unit is stopped, waited for
// until it stands and what the halt left of the search is dropped.
TEST_F(HomingIndepZTest, HaltDuringTheSearchLeavesTheHeadStanding) {
    sim::SetCounts(link.sim, '7', {0, 0, -2500, 0});
    op.onProcessMessages = [this]() {
        if (HaltRequest) return;
        sim::InterpolatorState::Counts c{};
        link.sim.Edit([&](sim::UnitSim& s) { c = s.AddUnit('7').ip.counts; });
        if (c[2] > -2000) HaltRequest = true;
    };
    EXPECT_FALSE(HomeIndepZIfUsed());
    op.onProcessMessages = {};
    EXPECT_TRUE(Logged("Err:Ref.IndepZ HALTed"));
    const sim::MoveState moves = sim::MovesOf(link.sim, '7');
    EXPECT_TRUE(moves.buffer.empty());
    EXPECT_FALSE(moves.stopping);
    EXPECT_TRUE(moves.held.empty());
    const std::vector<std::string> sent = UnitCommands();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2], "7H");
    EXPECT_EQ(sent.back(), "7D");
    HaltRequest = false;
}

// A wait that cannot read the unit's status cannot tell whether the head
// still moves: the head is stopped and stands, inside its travel, and the
// operator reads that its homing was cut off. The search runs without a
// switch (nothing on input 4), so a head left moving would run on past the
// top of its travel (count 0).
TEST_F(HomingIndepZTest, UnreadableStatusStopsTheHead) {
    struct Case {
        const char* name;
        bool release;                    // the fault meets the release, else the search
        std::vector<sim::Fault> faults;  // from the moment the head has moved a little
    };
    const sim::Fault lost{sim::Fault::Drop, 0, {}, "7SR6"};
    const sim::Fault queryLost{sim::Fault::Drop, 0, {}, "7>"};
    // The status's answer lost and every repeat query's after it: a read
    // whose query told nothing is asked again, not sent again.
    std::vector<sim::Fault> linkGivesUp{lost};
    for (int i = 0; i < 8; ++i) linkGivesUp.push_back(queryLost);
    const Case cases[] = {
        {"search, the link gives up on the status", false, linkGivesUp},
        {"search, a status without its register", false, {sim::Fault{sim::Fault::Raw, 0, "0,4", "7SR6"}}},
        {"release, the link gives up on the status", true, linkGivesUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.SleepMs(1000);
        link.sim.ClearFaults();
        Glob.IndepZInRefNum = c.release ? 3 : 4;
        Glob.IndepZInputLevelMask = c.release ? 0x0008 : 0x0010;
        sim::SetCounts(link.sim, '7', {0, 0, -2500, 0});
        link.sim.ClearLog();
        Log.SysRing().Clear();
        op.shown.clear();
        bool injected = false;
        op.onProcessMessages = [&]() {
            if (injected) return;
            const int64_t z = sim::StateOf(link.sim, '7').counts[2];
            // The release leaves the switch within a few steps: its wait starts at once.
            const bool due = c.release ? Logged("Sys:Ref.IndepZ FOUND") : z > -2300;
            if (!due) return;
            injected = true;
            for (const sim::Fault& f : c.faults) link.sim.Inject(f);
        };
        EXPECT_FALSE(HomeIndepZIfUsed());
        op.onProcessMessages = {};
        link.sim.ClearFaults();
        ASSERT_TRUE(injected);
        EXPECT_TRUE(Logged("Err:Ref.IndepZ status FAILED"));
        const std::vector<std::string> shown = ShownOn(Display::HomeStateZ);
        EXPECT_TRUE(!shown.empty() && shown.back() == "Přerušeno");
        const sim::MoveState moves = sim::MovesOf(link.sim, '7');
        EXPECT_TRUE(moves.buffer.empty());
        EXPECT_FALSE(moves.stopping);
        const int64_t stood = sim::StateOf(link.sim, '7').counts[2];
        clock.SleepMs(1000);
        EXPECT_EQ(sim::StateOf(link.sim, '7').counts[2], stood);
        EXPECT_LT(stood, 0);
        EXPECT_GT(stood, -3000);
        Halted = false;
    }
}

// The stop after the operator's halt meets a busy unit: a busy status tells
// nothing of the head, and a busy "D" was not taken. Both are asked again
// until taken, so the head stands and nothing of the search is left, no
// block and no interrupt for a later move to trip on; the "D" runs once.
TEST_F(HomingIndepZTest, HaltStopAsksABusyUnitAgain) {
    struct Case {
        const char* name;
        std::vector<const char*> busy;  // lines answered busy, in order, once the halt is asked
    };
    const Case cases[] = {
        {"status busy", {"7SR6", "7SR6"}},
        {"D busy", {"7D", "7D"}},
        {"status and D busy", {"7SR6", "7SR6", "7D", "7D", "7D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.SleepMs(1000);
        link.sim.ClearFaults();
        sim::SetCounts(link.sim, '7', {0, 0, -2500, 0});
        link.sim.ClearLog();
        Log.SysRing().Clear();
        op.onProcessMessages = [&]() {
            if (HaltRequest || sim::StateOf(link.sim, '7').counts[2] <= -2000) return;
            HaltRequest = true;
            for (const char* line : c.busy) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, line});
        };
        EXPECT_FALSE(HomeIndepZIfUsed());
        op.onProcessMessages = {};
        HaltRequest = false;
        EXPECT_EQ(link.sim.Injected().size(), c.busy.size()) << "every busy answer met its line";
        EXPECT_TRUE(Logged("Err:Ref.IndepZ HALTed"));
        const sim::MoveState moves = sim::MovesOf(link.sim, '7');
        EXPECT_TRUE(moves.buffer.empty());
        EXPECT_FALSE(moves.stopping);
        EXPECT_TRUE(moves.held.empty());
        bool interrupt = true;
        link.sim.Edit([&](sim::UnitSim& s) { interrupt = s.AddUnit('7').interruptPending; });
        EXPECT_FALSE(interrupt);
        EXPECT_EQ(link.sim.ExecutionCount("7D"), 1);
        Halted = false;
    }
}

// Emulation: Ip1's Z (200 steps per mm) stands in for the unit; its
// reference switch is Ip1's input 2, closed at the top (count 0 and above,
// the unit counting Z downwards).
class HomingIndepZEmulationTest : public test::MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        link.sim.Edit([](sim::UnitSim& s) { sim::AddReferenceSwitches(s.AddUnit('0'), {{0, 2, 2, 0, -1}}); });
        sim::SetStopRamp(link.sim, '0', 20);
        Glob.IndepZUse = 1;
        Glob.IndepZRefAxis = 1;
        Glob.IndepZControl = 0;
        Glob.IndepZKrNaMm = 200;
        Glob.IndepZLimit = 30;
        Glob.IndepZVRef = 10;
        Glob.IndepZInRefNum = 2;
        Glob.IndepZInputLevelMask = 0x0004;
        Glob.InputLevelMaskIp1 = 0x0004;
        Glob.IndepZCalAfterRef = 0;
        link.sim.ClearLog();
    }
    void TearDown() override {
        Glob.IndepZUse = 0;
        MoveLinkTest::TearDown();
    }
};

TEST_F(HomingIndepZEmulationTest, FindsTheSwitchOnIp1AndZeroesItsZ) {
    sim::SetCounts(link.sim, '0', {0, 0, 1500, 0});
    ASSERT_TRUE(HomeIndepZIfUsed());
    EXPECT_EQ(Sent("!0SW0,04"), 2) << "the reference input armed for the search and the release";
    EXPECT_EQ(Sent("!0SW2,FB"), 1) << "the release waits for the switch to open";
    EXPECT_EQ(Sent("!0V2000"), 1);
    EXPECT_EQ(Sent("!0L0,0,-4000"), 1) << "the search upwards over the travel and 10 mm";
    EXPECT_EQ(Sent("!0V200"), 1);
    EXPECT_EQ(Sent("!0L0,0,2030"), 1) << "the release downwards";
    EXPECT_EQ(Sent("!0N"), 1);
    clock.SleepMs(500);
    // Zeroed where the switch opened; the axis coasts a few steps further down.
    EXPECT_GE(CountsOf('0')[2], 0);
    EXPECT_LE(CountsOf('0')[2], 5);
    EXPECT_EQ(ShownOn(Display::HomeStateZ).back(), "OK!");
}

// Busy answers of Ip1 (it ran none of those lines) are no refusal: homing
// sends the line again, each command taking effect once.
TEST_F(HomingIndepZEmulationTest, BusyAnswersDoNotEndHoming) {
    sim::SetCounts(link.sim, '0', {0, 0, 1500, 0});
    // In the order homing sends them.
    for (const char* line : {"0V2000", "0L0,0,-4000", "0D", "0SW2,FB", "0V200", "0L0,0,2030", "0D", "0N"})
        for (int i = 0; i < 2; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, line});
    ASSERT_TRUE(HomeIndepZIfUsed());
    EXPECT_EQ(link.sim.Injected().size(), 16u) << "every busy answer met its line";
    for (const char* command : {"0V2000", "0L0,0,-4000", "0V200", "0L0,0,2030", "0N"})
        EXPECT_EQ(link.sim.ExecutionCount(command), 1) << command;
    EXPECT_EQ(ShownOn(Display::HomeStateZ).back(), "OK!");
}

TEST_F(HomingIndepZEmulationTest, MissingSwitchFailsNotFound) {
    ResetIp1();  // no switch wired
    sim::SetStopRamp(link.sim, '0', 20);
    sim::SetCounts(link.sim, '0', {0, 0, 1500, 0});
    EXPECT_FALSE(HomeIndepZIfUsed());
    EXPECT_TRUE(Logged("Err:Ref.IndepZ NOT FOUND"));
    EXPECT_EQ(ShownOn(Display::HomeStateZ).back(), "Nenalezen");
    EXPECT_EQ(MainWindowStandIn().colours[Display::HomeStateZ], LabelColour::Error);
}

}  // namespace
}  // namespace tolvex
