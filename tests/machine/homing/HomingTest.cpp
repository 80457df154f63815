#include "machine/homing/Homing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/MainWindowControls.h"
#include "config/AxisAType.h"
#include "dialogs/MessageBox.h"
#include "base/MsgTable.h"
#include "comm/link/SendCommand.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/moves/MoveLoop.h"
#include "machine/moves/Overrides.h"
#include "machine/moves/UnitSetup.h"
#include "stats/StatsInit.h"
#include "config/records/OutputSettings.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "stats/StatsRecord.h"
#include "unitsim/HomingRouter.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/IoCommands.h"
#include "unitsim/ReferenceSwitches.h"
#include "machine/MoveLink.h"
#include "machine/states/ActivityStates.h"
#include "machine/io/MachineModes.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "machine/MachineFlags.h"
#include "stats/StateLine.h"

namespace tolvex {
namespace {

// The homing tests' router (test::UseHomingRouter); each test places its
// own switches.
class HomingTest : public test::MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        test::UseHomingRouter(link.sim);
        MainWindowStandIn() = TMainWindowStandIn{};
    }
    void TearDown() override {
        HomingRunning = false;
        MoveLinkTest::TearDown();
    }
    void Switches(std::vector<sim::ReferenceSwitch> switches) {
        link.sim.Edit([&](sim::UnitSim& s) { sim::AddReferenceSwitches(s.AddUnit('0'), switches); });
    }
    void StandardSwitches() { Switches({{0, 0, 0, 0, -1}, {0, 1, 1, 0, -1}, {0, 2, 2, 0, -1}, {0, 3, 3, 0, -1}}); }
    // A homing that fails tells the operator in a message box: answered OK.
    void AnswerTheFailure() { op.Then(MrOk, {}, MsgDialogName); }

    // The commands the unit received, without the status polls.
    std::vector<std::string> Commands() {
        std::vector<std::string> out;
        for (const std::string& r : link.sim.Received())
            if (r != "!0SR6") out.push_back(r.substr(r[0] == '!' ? 1 : 0));
        return out;
    }
    int Count(const std::string& command) {
        const std::vector<std::string> all = Commands();
        return static_cast<int>(std::count(all.begin(), all.end(), command));
    }
    // The unit's axes stand and nothing of a stopped move is left to run.
    void ExpectStanding() {
        const sim::MoveState moves = sim::MovesOf(link.sim, '0');
        EXPECT_TRUE(moves.buffer.empty());
        EXPECT_FALSE(moves.stopping);
        EXPECT_TRUE(moves.held.empty());
        const sim::InterpolatorState::Counts at = Counts();
        DelayWithMessages(20000);
        EXPECT_EQ(Counts(), at) << "the axis still moved";
    }
    sim::InterpolatorState::Counts Counts() {
        sim::InterpolatorState::Counts c{};
        link.sim.Edit([&](sim::UnitSim& s) { c = s.AddUnit('0').ip.counts; });
        return c;
    }
};

// From any start off the switches the axes end at the switch-open point plus
// the retract, and the counters are set there.
TEST_F(HomingTest, HomesFromSeveralStartPositions) {
    const sim::InterpolatorState::Counts starts[] = {{5000, 3000, 4000, 0}, {100, 9000, 10, 0}, {1, 1, 1, 0}};
    StandardSwitches();
    for (const auto& start : starts) {
        SCOPED_TRACE(start[0]);
        sim::SetCounts(link.sim, '0', start);
        ASSERT_TRUE(MachineReference());
        EXPECT_FALSE(HomingRunning);
        EXPECT_EQ(UiMode, 0);
        EXPECT_EQ(Count("0NX0"), 1);
        EXPECT_EQ(Count("0NY0"), 1);
        EXPECT_EQ(Count("0NZ0"), 1);
        EXPECT_EQ(Count("0NA0"), 0);
        EXPECT_EQ(Counts()[0], 0);
        link.sim.ClearLog();
    }
    EXPECT_EQ(Rstatistic.RefCnt, 3);
    // Three homings written, newest first, within the history's own length.
    ASSERT_EQ(Rstatistic.RefStats[0].DistHistory.size(), 999u);
    EXPECT_LT(Rstatistic.RefStats[0].DistHistory[2][0], 8888);
    EXPECT_EQ(Rstatistic.RefStats[0].DistHistory[3][0], -9999);
    // X, Y and Z homed, A not used.
    EXPECT_EQ(Rstatistic.RefStats[0].DistHistory.front()[3], 8888);
    EXPECT_LT(Rstatistic.RefStats[0].DistHistory.front()[0], 8888);
    EXPECT_EQ(Rstatistic.RefStats[0].SumHistory.front(), Rstatistic.RefStats[0].DistSum);
}

TEST_F(HomingTest, DocumentedSequenceForOneAxis) {
    Glob.UseRefer[0] = {1, 0, 0, 0};
    StandardSwitches();
    sim::SetCounts(link.sim, '0', {5000, 0, 0, 0});
    ASSERT_TRUE(MachineReference());
    std::vector<std::string> commands = Commands();
    commands.erase(std::remove(commands.begin(), commands.end(), "0P4"), commands.end());
    // The lamps of the Wait and Ready modes go to the DIO units (none wired
    // here: each unit's first byte only).
    EXPECT_EQ(std::vector<std::string>(commands.begin(), commands.begin() + 2), (std::vector<std::string>{"4O0,FF", "5O0,FF"}));
    commands.erase(commands.begin(), commands.begin() + 2);
    // The retract goes out while the axis still coasts after the switch
    // opened: the unit answers it busy until it stands, and takes it once.
    EXPECT_EQ(link.sim.ExecutionCount("0L300"), 1);
    commands.erase(std::unique(commands.begin(), commands.end(),
                               [](const std::string& a, const std::string& b) { return a == b && a.rfind("0L", 0) == 0; }),
                   commands.end());
    const std::vector<std::string> expected = {
        // start: counters up, status, delete, status, masks, delay, speed mode
        "0MU", "0@", "0D", "0@", "0SW0,00", "0SW1,00", "0SW2,0F", "0SW3,00", "0T5", "0B100",
        "0@", "0SW0,00", "0SW1,00", "0SW2,0F", "0SW3,00",
        // search towards -X on input 0 at 20 mm/s
        "0SW2,0F", "0SW3,00", "0SW0,01", "0SW1,00", "0VN", "0A1", "0$0", "0V2000", "0L-20800", "0D",
        // leave the switch at 1 mm/s until it opens
        "0SW2,F0", "0SW3,FF", "0SW0,01", "0SW1,00", "0VN", "0A1", "0$0", "0V100", "0D", "0L200", "0D",
        // retract 3 mm with no input armed
        "0SW0,00", "0SW1,00", "0VN", "0A1", "0$0", "0V2000", "0L300", "0D",
        // the counter, counters down, masks back
        "0NX0", "0MD", "0SW0,00", "0SW1,00", "0SW2,0F", "0SW3,00"};
    EXPECT_EQ(commands, expected);
    EXPECT_EQ(UiMode, 0);
    EXPECT_EQ(CountComLines(" [MAIN] ;=== Konec referenci ==="), 1);
    EXPECT_EQ(ShownOn(Display::HomeStateX).back(), "OK!");
    EXPECT_EQ(ShownOn(Display::HomeStateY).back(), "N/A");
    EXPECT_EQ(MainWindowStandIn().colours[Display::HomeStateX], LabelColour::Ok);
    EXPECT_EQ(MainWindowStandIn().colours[Display::HomeStateY], LabelColour::Number);
    EXPECT_TRUE(MainWindowStandIn().visible[Display::HomeDistanceX]);
    EXPECT_FALSE(MainWindowStandIn().visible[Display::HomeDistanceY]);
    EXPECT_TRUE(MainWindowStandIn().pollTimer);
    EXPECT_TRUE(MainWindowStandIn().menus);
    EXPECT_TRUE(MainWindowStandIn().panelButtons);
}

// With the reference point at the far end, X searches towards +X and its
// counter is set to the travel; Z's counter takes the negated travel.
TEST_F(HomingTest, FarEndReferenceSetsTheTravel) {
    Glob.RefOrig[0] = {0, 1, 0, 1};
    // X closes at the far end (200 mm); Z at the bottom (-50 mm, counted upwards by the unit).
    Switches({{0, 0, 0, 20000, 1}, {0, 1, 1, 0, -1}, {0, 2, 2, 10000, 1}});
    sim::SetCounts(link.sim, '0', {5000, 3000, 4000, 0});
    ASSERT_TRUE(MachineReference());
    EXPECT_EQ(Count("0NX20000"), 1);
    EXPECT_EQ(Count("0NY0"), 1);
    EXPECT_EQ(Count("0NZ10000"), 1);
    EXPECT_EQ(Counts()[0], 20000);
    // The X search ran towards +X.
    const std::vector<std::string> blocks = sim::MovesOf(link.sim, '0').blocks;
    ASSERT_GE(blocks.size(), 9u);
    EXPECT_EQ(blocks[6].rfind("L2", 0), 0u) << blocks[6];
}

// The unit runs the search at its feed override. One the program set (20 %
// through its own override step) stretches the wait's bound: X, 180 mm from
// its switch, takes 45 s where the bound at full speed would give up after
// 31 s. After an "XM100" the unit never answered (a job end over a lost
// link) the unit's override is unknown and the bound allows the slowest,
// so the search still finds its switch. A change behind the program's back
// makes the wait give up; the axis is then stopped and stands before the
// masks of the job come back.
TEST_F(HomingTest, SearchAtAReducedOverride) {
    enum class After { Nothing, LostReset, ChangedBehindItsBack };
    struct Case {
        const char* name;
        After after;
        bool homed;
    };
    const Case cases[] = {
        {"override set by the program", After::Nothing, true},
        {"override reset lost on the link", After::LostReset, true},
        {"override changed behind the program's back", After::ChangedBehindItsBack, false},
    };
    Glob.UseRefer[0] = {1, 0, 0, 0};
    Glob.ZmenaPosuvu = 80;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        Reset();
        StandardSwitches();
        sim::SetCounts(link.sim, '0', {18000, 0, 0, 0});
        ASSERT_TRUE(InitInterruptMasksIp1());
        FeedOverrideDown();
        ASSERT_EQ(sim::IoOf(link.sim, '0').feedOverride, 20);
        if (c.after == After::LostReset) {
            // As a job's end resets the override: the unit never sees it.
            for (int i = 0; i < 20; ++i) link.sim.Inject(sim::Fault{sim::Fault::Lose, 0, {}, "0XM100"});
            EXPECT_FALSE(ResetFeedOverride([](const std::string& command) { return SendCommand("0" + command) == 0; }));
            EXPECT_NEAR(static_cast<double>(FeedOverride), 0.2, 1e-9) << "the program's override stays the unit's";
            // How many of the losses the resends used depends on the
            // machine's load: the rest must not reach the homing's own lines.
            link.sim.ClearFaults();
            Halted = false;
        } else if (c.after == After::ChangedBehindItsBack) {
            FeedOverride = 1;
            UnitFeedOverride = 1;
        }
        const auto masks = sim::StateOf(link.sim, '0').sw;
        if (!c.homed) AnswerTheFailure();
        EXPECT_EQ(RunMachineReference(0), c.homed);
        EXPECT_FALSE(MoveRunning);
        EXPECT_FALSE(HomingRunning);
        EXPECT_EQ(sim::IoOf(link.sim, '0').feedOverride, 20);
        ExpectStanding();
        EXPECT_EQ(sim::StateOf(link.sim, '0').sw, masks);
        if (c.homed) {
            EXPECT_EQ(Counts()[0], 0);
        } else {
            EXPECT_TRUE(Logged("Err:RefMove wait timed out"));
            EXPECT_TRUE(Logged("Err:RefMove FAILED"));
            EXPECT_GT(Counts()[0], 0);
        }
    }
}

// The operator's halt during the search: the axis is stopped and stands,
// what the halt left of the search is dropped, and the masks are those
// from before homing.
TEST_F(HomingTest, HaltDuringTheSearchLeavesTheAxisStanding) {
    Glob.UseRefer[0] = {1, 0, 0, 0};
    StandardSwitches();
    sim::SetCounts(link.sim, '0', {18000, 0, 0, 0});
    ASSERT_TRUE(InitInterruptMasksIp1());
    const auto masks = sim::StateOf(link.sim, '0').sw;
    op.onProcessMessages = [this]() {
        if (!HaltRequest && !ShownOn(Display::HomeStateX).empty() && ShownOn(Display::HomeStateX).back() == "Hledám" &&
            Counts()[0] < 15000)
            HaltRequest = true;
    };
    AnswerTheFailure();
    EXPECT_FALSE(RunMachineReference(0));
    op.onProcessMessages = {};
    EXPECT_FALSE(MoveRunning);
    EXPECT_TRUE(Logged("Err:RefMove search HALTed"));
    EXPECT_EQ(ShownOn(Display::HomeStateX).back(), "Přerušeno");
    EXPECT_EQ(Count("0H"), 1);
    ExpectStanding();
    EXPECT_GT(Counts()[0], 0);
    EXPECT_LT(Counts()[0], 15000);
    EXPECT_EQ(sim::StateOf(link.sim, '0').sw, masks);
    EXPECT_FALSE(IntrPending);
}

// A search that ends without the switch: "Nenalezen", the failure exit, the
// step records zeroed.
TEST_F(HomingTest, SwitchNeverFoundTakesTheFailureExit) {
    Glob.UseRefer[0] = {1, 0, 0, 0};
    Switches({{0, 1, 1, 0, -1}});  // no switch on X
    sim::SetCounts(link.sim, '0', {5000, 0, 0, 0});
    UiMode = 2;
    AnswerTheFailure();
    EXPECT_FALSE(MachineReference());
    EXPECT_FALSE(HomingRunning);
    EXPECT_EQ(UiMode, 2);
    const std::vector<std::string> labels = ShownOn(Display::HomeStateX);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back(), "Nenalezen");
    EXPECT_EQ(CurSteps, AxisSteps4{});
    EXPECT_EQ(DestSteps, AxisSteps4{});
    EXPECT_EQ(LastReadSteps, AxisSteps4{});
    EXPECT_EQ(Rstatistic.RefErrs[0][0], 1);
    EXPECT_EQ(Rstatistic.RefStats[0].DistHistory.front()[0], 9999);
    EXPECT_EQ(MainWindowStandIn().colours[Display::HomeStateX], LabelColour::Error);
    // The main window is back in order after the failure.
    EXPECT_TRUE(MainWindowStandIn().pollTimer);
    EXPECT_TRUE(MainWindowStandIn().menus);
    EXPECT_TRUE(MainWindowStandIn().panelButtons);
    EXPECT_EQ(Count("0NX0"), 0);
    EXPECT_EQ(CountComLines(" [MAIN] ;=== Error referenci ==="), 1);
}

// A homing that fails on Y, after Z was homed and before X: by lines the
// link lost for good (the masks of Y's search, or of its leave once the
// switch was found) or by Y's switch never found. The operator is told
// which axis failed and why; no axis shows homed, and the failed one does
// not show a phase still running; the machine is not homed, the state line
// and the lamps (the Wait mode) do not say Ready, not even after the
// window's return to idle. The next homing that succeeds makes it Ready.
TEST_F(HomingTest, FailedHomingIsToldAndNeverReady) {
    struct Case {
        const char* name;
        int passes;  // lines "0SW0,02" (Y's input armed) the link delivers
        bool ySwitch;
        const char* message;
        const char* yLabel;
    };
    const Case cases[] = {
        {"search masks lost", 0, true,
         "Reference stroje se nezdařila, stroj nemá referenci.\r\nOsa bez reference: Y (Přerušeno)", "Přerušeno"},
        {"leave masks lost", 1, true,
         "Reference stroje se nezdařila, stroj nemá referenci.\r\nOsa bez reference: Y (Přerušeno)", "Přerušeno"},
        {"switch not found", 99, false,
         "Reference stroje se nezdařila, stroj nemá referenci.\r\nOsa bez reference: Y (Nenalezen)", "Nenalezen"},
    };
    Glob.UseRefer[0] = {1, 1, 1, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        ResetMachineModes();
        ResetStateLine();
        op.questions.clear();
        Switches(c.ySwitch ? std::vector<sim::ReferenceSwitch>{{0, 0, 0, 0, -1}, {0, 1, 1, 0, -1}, {0, 2, 2, 0, -1}}
                           : std::vector<sim::ReferenceSwitch>{{0, 0, 0, 0, -1}, {0, 2, 2, 0, -1}});
        sim::SetCounts(link.sim, '0', {3000, 2000, 1000, 0});
        if (c.ySwitch) {
            for (int i = 0; i < c.passes; ++i) link.sim.Inject(sim::Fault{sim::Fault::Pass, 0, {}, "0SW0,02"});
            for (int i = 0; i < 20; ++i) link.sim.Inject(sim::Fault{sim::Fault::Lose, 0, {}, "0SW0,02"});
        }
        MachineHomed = true;
        AnswerTheFailure();
        EXPECT_FALSE(RunMachineReference(0));
        EXPECT_TRUE(op.Done());
        ASSERT_EQ(op.TextsOf(MsgDialogName).size(), 1u);
        EXPECT_EQ(op.TextsOf(MsgDialogName)[0], c.message);
        EXPECT_EQ(ShownOn(Display::HomeStateZ).back(), "Čekám");
        EXPECT_EQ(ShownOn(Display::HomeStateY).back(), c.yLabel);
        EXPECT_EQ(MainWindowStandIn().colours[Display::HomeStateY], LabelColour::Error);
        EXPECT_EQ(ShownOn(Display::HomeStateX).back(), "Čekám");
        EXPECT_EQ(Count("0NZ0"), 0);
        EXPECT_FALSE(MachineHomed);
        for (bool returnToIdle : {false, true}) {
            SCOPED_TRACE(returnToIdle ? "after the return to idle" : "after homing");
            if (returnToIdle) SetStateReady();
            EXPECT_EQ(StateLine.Text.find("[Připraven]"), std::string::npos) << StateLine.Text;
            EXPECT_NE(StateLine.Text.find("[Bez reference]"), std::string::npos) << StateLine.Text;
            EXPECT_EQ(MachineMode, TMachineMode::Wait);
        }
        link.sim.ClearFaults();
        link.sim.ClearLog();
    }
    ResetIp1();
    StandardSwitches();
    sim::SetCounts(link.sim, '0', {3000, 2000, 1000, 0});
    ASSERT_TRUE(RunMachineReference(0));
    EXPECT_EQ(StateLine.Text.find("[Bez reference]"), std::string::npos) << StateLine.Text;
    EXPECT_NE(StateLine.Text.find("[Připraven]"), std::string::npos) << StateLine.Text;
    EXPECT_EQ(MachineMode, TMachineMode::Ready);
    EXPECT_EQ(ShownOn(Display::HomeStateY).back(), "OK!");
}

// A unit that answers busy now and then (it ran none of those lines) has
// not refused: homing sends the line again and homes, each command taking
// effect once.
TEST_F(HomingTest, BusyAnswersDoNotEndHoming) {
    Glob.UseRefer[0] = {1, 0, 0, 0};
    StandardSwitches();
    sim::SetCounts(link.sim, '0', {5000, 0, 0, 0});
    // In the order homing sends them: the start, the search's masks, speed
    // and wait, the stop at the switch, the counter and the end.
    for (const char* line : {"0MU", "0D", "0SW2,0F", "0V2000", "0SR6", "0D", "0NX0", "0MD"})
        for (int i = 0; i < 2; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, line});
    EXPECT_TRUE(MachineReference());
    EXPECT_EQ(link.sim.Injected().size(), 16u) << "every busy answer met its line";
    EXPECT_EQ(link.sim.ExecutionCount("0MU"), 1);
    EXPECT_EQ(link.sim.ExecutionCount("0NX0"), 1);
    EXPECT_EQ(link.sim.ExecutionCount("0MD"), 1);
    EXPECT_EQ(link.sim.ExecutionCount("0L-20800"), 1);
    EXPECT_EQ(Counts()[0], 0);
    EXPECT_TRUE(op.questions.empty());
}

TEST_F(HomingTest, SecondStartIsRefused) {
    HomingRunning = true;
    UiMode = 17;
    op.Then(1, {}, "TTolvMsgDialog");
    EXPECT_FALSE(MachineReference());
    EXPECT_TRUE(HomingRunning);
    EXPECT_EQ(UiMode, 17);
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, Msg(189));
    EXPECT_TRUE(Commands().empty());
}

// A drive-disable output for Y homes Y twice, the second time on the slave
// drive's own switch with the disable output on.
TEST_F(HomingTest, SlaveDriveHomesTwice) {
    Glob.UseRefer[0] = {0, 1, 0, 0};
    DioUnits[1].Outputs[0] = 41;
    OutputSettings.AxisDisabSlaveRefInNum[1] = 5;
    Glob.InputLevelMaskIp1 = 0x002F;
    // The slave drive's switch closes a little further down.
    Switches({{0, 1, 1, 0, -1}, {0, 1, 5, -20, -1}});
    sim::SetCounts(link.sim, '0', {0, 3000, 0, 0});
    link.sim.ClearLog();
    ASSERT_TRUE(MachineReference());
    const std::vector<std::string> ran = Commands();
    const auto at = [&ran](const std::string& c) { return std::find(ran.begin(), ran.end(), c) - ran.begin(); };
    const auto secondSearch = at("0SW0,20");
    ASSERT_LT(secondSearch, static_cast<long>(ran.size()));
    EXPECT_EQ(Count("0SW0,02"), 2);  // the first search and its leave
    EXPECT_EQ(Count("0SW0,20"), 2);  // the second ones
    // The disable output went on before the second search and off after it.
    // (The Wait mode's lamp bytes go out before the homing's first command.)
    long on = -1, off = -1;
    for (long i = at("0MU"); i < static_cast<long>(ran.size()); ++i)
        if (ran[static_cast<size_t>(i)].rfind("4O0,", 0) == 0) (on < 0 ? on : off) = i;
    EXPECT_LT(on, secondSearch);
    EXPECT_GT(off, secondSearch);
    EXPECT_LT(off, at("0NY0"));
}

// A machine with no axis used runs every axis's two events, sets no counter
// and ends successfully.
TEST_F(HomingTest, NoAxisUsedRunsOnlyTheEvents) {
    Glob.UseRefer[0] = {0, 0, 0, 0};
    std::vector<int> events;
    InstallPlcEventRunner([&events](int e) { return events.push_back(e), true; });
    EXPECT_TRUE(MachineReference());
    InstallPlcEventRunner({});
    // Wait while homing, Ready after it.
    EXPECT_EQ(events, (std::vector<int>{46, 47, 86, 92, 93, 90, 91, 88, 89, 94, 95, 10, 11, 87, 44, 45}));
    EXPECT_EQ(MachineMode, TMachineMode::Ready);
    for (const std::string& c : Commands()) EXPECT_NE(c.rfind("0N", 0), 0u) << c;
}

// A failed event stops homing only with PlcErrStopMach; without the event's
// Retry property no dialog is shown.
TEST_F(HomingTest, FailedEventEndsHomingWhenTheMachineStopsOnIt) {
    Glob.UseRefer[0] = {0, 0, 0, 0};
    const uint8_t saved = RPlc.PlcErrStopMach;
    for (uint8_t stop : {0, 1}) {
        SCOPED_TRACE(static_cast<int>(stop));
        RPlc.PlcErrStopMach = stop;
        InstallPlcEventRunner([](int e) { return e != 90; });
        if (stop) AnswerTheFailure();
        EXPECT_EQ(MachineReference(), stop == 0);
        InstallPlcEventRunner({});
        EXPECT_TRUE(op.Done());
        EXPECT_TRUE(op.TextsOf(OutRetryDialogName).empty());
    }
    RPlc.PlcErrStopMach = saved;
    EXPECT_EQ(Rstatistic.RefErrs[0][1], 1);
}

// The retry dialog of the axis failure path: a failed first event (88) or
// second event (89) of X, answered Retry, Ignore or End.
TEST_F(HomingTest, RetryDialogAnswersOfAnAxisEvent) {
    struct Case {
        const char* name;
        int failing;
        int answer;  // 0 End, 1 Ignore, 2 Retry
        bool homed;
        std::vector<int> events;
        int searches;
    };
    // Homing puts the machine into Wait first (46, 47); a homing that
    // succeeds returns it to Ready (44, 45).
    const std::vector<int> before = {46, 47, 86, 92, 93, 90, 91};
    const std::vector<int> after = {94, 95, 10, 11, 87, 44, 45};
    const auto run = [&](std::vector<int> x, bool end = true) {
        std::vector<int> all = before;
        all.insert(all.end(), x.begin(), x.end());
        if (end) all.insert(all.end(), after.begin(), after.end());
        else all.push_back(87);
        return all;
    };
    const Case cases[] = {
        {"first event, Retry runs it again and homes", 88, 2, true, run({88, 88, 89}), 1},
        {"first event, Ignore homes without running it again", 88, 1, true, run({88, 89}), 1},
        {"first event, End takes the failure exit", 88, 0, false, run({88}, false), 0},
        {"second event, Retry runs it again", 89, 2, true, run({88, 89, 89}), 1},
        {"second event, Ignore counts the axis done", 89, 1, true, run({88, 89}), 1},
    };
    Glob.UseRefer[0] = {1, 0, 0, 0};
    StandardSwitches();
    const TRPlc savedPlc = RPlc;
    const uint8_t savedOk = PlcCfgOk;
    PlcCfgOk = 1;
    RPlc.PlcCfgName = "Homing.pcfg";
    RPlc.PlcErrStopMach = 1;
    RPlc.EventProps.assign(128, TPlcEventProps{});
    RPlc.EventNames.assign(128, std::string());
    RPlc.EventNames[88] = "RefXStart";
    RPlc.EventNames[89] = "RefXEnd";
    for (int e : {88, 89}) {
        RPlc.EventProps[static_cast<size_t>(e)].Retry = 1;
        RPlc.EventProps[static_cast<size_t>(e)].Ignore = 1;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        ResetMachineModes();
        StandardSwitches();
        sim::SetCounts(link.sim, '0', {5000, 0, 0, 0});
        Rstatistic = TRstatistic{};
        SizeStatisticArrays(Rstatistic);
        std::vector<int> events;
        bool failed = false;
        InstallPlcEventRunner([&](int e) {
            events.push_back(e);
            if (e != c.failing || failed) return true;
            failed = true;
            return false;
        });
        test::ScriptedOperator asked;
        asked.Then(c.answer, {}, "TOutRetryDialog");
        if (!c.homed) asked.Then(MrOk, {}, MsgDialogName);
        bool homed = false;
        {
            OperatorScope scope(asked);
            homed = MachineReference();
        }
        InstallPlcEventRunner({});
        EXPECT_TRUE(asked.Done());
        ASSERT_EQ(asked.questions.size(), c.homed ? 1u : 2u);
        EXPECT_EQ(asked.questions[0].text, std::to_string(c.failing) + ") " + RPlc.EventNames[static_cast<size_t>(c.failing)]);
        EXPECT_EQ(homed, c.homed);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(Count("0NX0"), c.homed ? 1 : 0);
        EXPECT_EQ(static_cast<int>(sim::MovesOf(link.sim, '0').blocks.size()), 3 * c.searches);
        EXPECT_EQ(Rstatistic.RefErrs[0][0], 1) << "every failure of the axis counts";
        EXPECT_EQ(HaltRequest, c.answer == 0);
        HaltRequest = false;
    }
    RPlc = savedPlc;
    PlcCfgOk = savedOk;
}

// While homing runs the main window's timer, menus and panel buttons are off.
TEST_F(HomingTest, MainWindowIsLockedWhileHoming) {
    Glob.UseRefer[0] = {1, 0, 0, 0};
    StandardSwitches();
    sim::SetCounts(link.sim, '0', {500, 0, 0, 0});
    bool locked = true;
    int passes = 0;
    op.onProcessMessages = [&]() {
        ++passes;
        const TMainWindowStandIn& w = MainWindowStandIn();
        locked = locked && !w.pollTimer && !w.menus && !w.panelButtons;
    };
    ASSERT_TRUE(MachineReference());
    EXPECT_GT(passes, 0);
    EXPECT_TRUE(locked);
    EXPECT_TRUE(MainWindowStandIn().pollTimer && MainWindowStandIn().menus && MainWindowStandIn().panelButtons);
}

// An A that follows X is homed alone, as an axis of its own, while its
// setting stays the operator's: a configuration saved meanwhile keeps it.
TEST_F(HomingTest, AFollowingAxisIsHomedAloneWhileItsSettingStays) {
    Glob.AxisAType = AxisAFollowsX;
    Glob.UseRefer[0] = {0, 0, 0, 1};
    StandardSwitches();
    sim::SetCounts(link.sim, '0', {0, 0, 0, 500});
    std::set<int> settings, inUse;
    op.onProcessMessages = [&]() {
        settings.insert(Glob.AxisAType);
        inUse.insert(AxisATypeInUse());
    };
    ASSERT_TRUE(MachineReference());
    EXPECT_EQ(Count("0NA0"), 1);
    EXPECT_EQ(settings, std::set<int>{AxisAFollowsX});
    EXPECT_TRUE(inUse.count(AxisAOwn));
    EXPECT_FALSE(AxisARun.HomingAlone);
    EXPECT_EQ(AxisATypeInUse(), AxisAFollowsX);
}

// A link that halts at the speed mode of the leave step ends the whole
// homing: the failure exit, with no failure counted against the axis.
TEST_F(HomingTest, HaltedAtTheLeaveSpeedModeEndsTheHoming) {
    Glob.UseRefer[0] = {1, 0, 0, 0};
    StandardSwitches();
    sim::SetCounts(link.sim, '0', {5000, 0, 0, 0});
    link.sim.Edit([](sim::UnitSim& s) {
        sim::Unit& u = *s.FindUnit('0');
        size_t key = 0;
        const sim::Command vn = *u.Find("VN", key);
        int calls = 0;
        // The second speed mode (the leave's) is refused whatever is tried.
        u.On("VN", [vn, calls](sim::Unit& unit, const std::string& args) mutable {
            return ++calls >= 2 ? sim::Reply::Error(7) : vn(unit, args);
        });
    });
    AnswerTheFailure();
    EXPECT_FALSE(MachineReference());
    EXPECT_EQ(Rstatistic.RefErrs[0][0], 0);
    EXPECT_TRUE(Logged("Err:RefMove FAILED"));
    EXPECT_FALSE(HomingRunning);
    EXPECT_EQ(Count("0NX0"), 0);
    EXPECT_EQ(CurSteps, AxisSteps4{});
}

}  // namespace
}  // namespace tolvex

