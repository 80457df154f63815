#include "machine/indepz/IndepZControl.h"

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "machine/IndepZLink.h"
#include "support/LogLines.h"
#include "machine/IndepZUnitLink.h"
#include "base/MainWindowControls.h"
#include "dialogs/MessageBox.h"
#include "cam/JobSetValues.h"
#include "config/Glob.h"
#include "machine/IndepZState.h"
#include "machine/MachineFlags.h"
#include "machine/sequences/RestoredUnit.h"
#include "comm/units/LinkStart.h"
#include "unitsim/IoCommands.h"
#include "unitsim/MoveCommands.h"

namespace tolvex::test {
namespace {

// The independent Z unit at '4' on the main link, 400 steps per mm, head
// raised to the top.
class IndepZControlTest : public IndepZLinkTest {
protected:
    void SetUp() override {
        IndepZLinkTest::SetUp();
        Glob.IndepZControl = 2;
        Glob.IndepZInRefNum = 0;
        Glob.IndepZInputLevelMask = 0x0006;
        ResetIndepZState();
        link.sim.ClearLog();
    }
    int64_t HeadSteps() { return sim::StateOf(link.sim, '4').counts[2]; }
    std::vector<std::string> Lines() { return link.sim.Received(); }
    void PlaceHead(int64_t steps) {
        link.sim.Edit([steps](sim::UnitSim& s) { s.FindUnit('4')->ip.counts[2] = steps; });
    }
};

TEST_F(IndepZControlTest, UnitNotInUseNeedsNoTraffic) {
    struct Case {
        const char* name;
        uint8_t use;
        char address;
    };
    for (const Case& c : {Case{"not used", 0, '4'}, Case{"no address", 1, 'N'}}) {
        SCOPED_TRACE(c.name);
        Glob.IndepZUse = c.use;
        Glob.IndepZPosAdr = c.address;
        IndepZTorchOn = true;
        EXPECT_TRUE(IndepZInit());
        IndepZStop(true);
        EXPECT_TRUE(Lines().empty());
        EXPECT_TRUE(IndepZTorchOn) << "nothing stopped";
    }
}

TEST_F(IndepZControlTest, InitSetsUpTheUnit) {
    ASSERT_TRUE(IndepZInit());
    const std::vector<std::string> expected = {"!4H",          "!4D",     "!4T1",    "!4A80",
                                               "!4VL20000,0,0,0", "!4VK",    "!4XM100", "!4V20000",
                                               "!4SW0,01",     "!4SW1,00", "!4SW2,06", "!4SW3,00"};
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(sim::StateOf(link.sim, '4').speedMode, "VK");
    EXPECT_TRUE(op.questions.empty());
}

TEST_F(IndepZControlTest, RefusedSetUpFailsWithItsMessage) {
    Glob.IndepZVMax = -50;  // a negative speed limit, which the unit refuses
    op.Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(IndepZInit());
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, "Chyba: Inicializace nezávislé osy selhala.");
    EXPECT_EQ(Lines().back(), "!4VL-20000,0,0,0") << "nothing after the refusal";
}

TEST_F(IndepZControlTest, StopRetractsToTheTopAndEndsHeightControl) {
    PlaceHead(-4000);
    IndepZTorchOn = true;
    IndepZTimers = {true, 10};
    MainWindowStandIn().pollTimer = false;
    IndepZStop(false);
    EXPECT_EQ(HeadSteps(), 0);
    EXPECT_EQ(Sent("!4L4000"), 1);
    EXPECT_GT(Sent("!4L0"), 0) << "waits for the move's end";
    EXPECT_FALSE(IndepZTorchOn);
    EXPECT_TRUE(MainWindowStandIn().pollTimer);
    EXPECT_FALSE(IndepZTimers.regEnabled);
    EXPECT_FALSE(HaltRequest);
}

// The stop is what ends a torch job: when it returns, the head stands at the
// top and the program's reading of it is where it stands, whether the unit
// answers the empty block only once idle or, with room in its buffer, takes
// it behind the running retract at once.
TEST_F(IndepZControlTest, StopReturnsOnlyWithTheHeadStandingWhereItWasRead) {
    struct Case {
        const char* name;
        int bufferBlocks;
    };
    for (const Case& c : {Case{"one block", 1}, Case{"sixteen blocks", 16}}) {
        SCOPED_TRACE(c.name);
        ResetIndepZState();
        sim::SetBufferCapacity(link.sim, '4', c.bufferBlocks);
        PlaceHead(-5398);
        IndepZTorchOn = true;
        IndepZStop(false);
        const sim::MoveState moves = sim::MovesOf(link.sim, '4');
        EXPECT_TRUE(moves.buffer.empty()) << "still runs " << moves.buffer.size() << " blocks";
        EXPECT_EQ(HeadSteps(), 0);
        EXPECT_EQ(std::llround(IndepZPosMm * 400), HeadSteps()) << "the program's reading of the head";
        EXPECT_FALSE(IndepZTorchOn);
        EXPECT_FALSE(HaltRequest);
    }
}

// The retract is a relative move: run twice, the head would end 13.5 mm above
// its top. Its answer lost, and the answers of the repeat queries that follow
// it, the unit is asked until it tells (the retract is not sent again), or
// the stop fails with the link's cause when it never does.
TEST_F(IndepZControlTest, ALostRetractAnswerNeverRunsTheRetractTwice) {
    struct Case {
        const char* name;
        int queriesLost;  // answers to "4>" lost after the retract's own
        bool ends;        // height control ends at the top
    };
    const Case cases[] = {
        {"the first query's answer lost", 1, true},
        {"every query's answer lost", 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIndepZState();
        PlaceHead(-5398);
        Halted = HaltRequest = false;
        IndepZTorchOn = true;
        MainWindowStandIn().pollTimer = false;
        link.sim.ClearLog();
        link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "4L5398"});
        for (int i = 0; i < c.queriesLost; ++i) link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "4>"});
        IndepZStop(false);
        link.sim.ClearFaults();
        EXPECT_EQ(link.sim.ExecutionCount("4L5398"), 1) << "the retract ran once";
        EXPECT_EQ(Sent("!4L5398"), 1) << "and was sent once";
        EXPECT_EQ(HeadSteps(), 0);
        EXPECT_EQ(IndepZTorchOn, false);
        EXPECT_EQ(HaltRequest, !c.ends) << "a stop whose retract the unit never confirmed halts the job";
        if (!c.ends) EXPECT_TRUE(Logged("Err:IndepZ axis retract not taken"));
        EXPECT_TRUE(MainWindowStandIn().pollTimer) << "height control is over: the main window polls again";
    }
    Halted = HaltRequest = false;
}

// The link closes as the job's end lifts the torch head, so the retract
// never reaches the unit: the head stays down at the sheet. Once the link is
// restored, bringing the unit to rest lifts it to the top of its travel, as
// the end would have; a later restore with the head up moves nothing.
TEST_F(IndepZControlTest, AHeadALostLinkLeftDownGoesUpWhenTheLinkIsRestored) {
    PlaceHead(-5398);
    IndepZPosMm = -5398 / 400.0L;
    IndepZTorchOn = true;
    link.sim.Inject(sim::Fault{sim::Fault::Close, 0, {}, "4H"});
    // The closed link leaves the head's position unread: the stop lifts
    // nothing from it and says so.
    op.Then(MrOk, {}, MsgDialogName);
    IndepZStop(true);
    link.sim.ClearFaults();
    ASSERT_EQ(HeadSteps(), -5398) << "the retract reached the unit";
    ASSERT_TRUE(ReconnectLink());
    EXPECT_TRUE(SecureRestoredUnit());
    EXPECT_EQ(HeadSteps(), 0) << "the head left down";
    EXPECT_EQ(std::llround(IndepZPosMm * 400), 0) << "the program's reading of the head";
    link.sim.ClearLog();
    EXPECT_TRUE(SecureRestoredUnit());
    for (const std::string& line : Lines()) EXPECT_NE(line.rfind("!4L", 0), 0u) << line;
    Halted = HaltRequest = false;
}

// The wait for the retract's end gives up when the answers to its "L0"
// polls and to their repeat queries are lost: the head is halted where it is
// and waited for, not left running with no one watching it.
TEST_F(IndepZControlTest, AWaitThatGivesUpHaltsTheHead) {
    Glob.IndepZVMax = 2;  // 10 mm take five seconds
    PlaceHead(-4000);
    IndepZTorchOn = true;
    int passes = 0;
    op.onProcessMessages = [&] {
        if (++passes == 5)
            for (int i = 0; i < 6; ++i) link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "4"});
    };
    IndepZStop(false);
    op.onProcessMessages = {};
    link.sim.ClearFaults();
    EXPECT_GE(passes, 5);
    EXPECT_TRUE(HaltRequest);
    int64_t last = 1;
    for (int i = 0; i < 400 && HeadSteps() != last; ++i) {
        last = HeadSteps();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_LT(HeadSteps(), -1000) << "the head ran on to the top with no one watching";
    EXPECT_GE(link.sim.ExecutionCount("4H"), 2) << "the stop's own halt and the give-up's";
    Halted = HaltRequest = false;
}

// The hardware Stop button pressed while the head retracts halts it where it
// is and raises the halt; height control is over, so the main window polls
// its inputs and buttons again.
TEST_F(IndepZControlTest, StopButtonDuringTheRetractHaltsTheHead) {
    Glob.IndepZVMax = 2;  // 10 mm take five seconds
    Glob.InputStop = 1;
    Glob.InStopAdr = 0;
    Glob.InStopNum = 7;
    sim::SetInputs(link.sim, '0', 0x0080);
    PlaceHead(-4000);
    IndepZTorchOn = true;
    IndepZTimers = {true, 10};
    MainWindowStandIn().pollTimer = false;
    int passes = 0;
    op.onProcessMessages = [&] {
        ++passes;
        if (passes == 5) sim::SetInputs(link.sim, '0', 0x0000);
        if (passes == 8) sim::SetInputs(link.sim, '0', 0x0080);
    };
    IndepZStop(false);
    op.onProcessMessages = {};
    Glob.InputStop = 0;
    EXPECT_GE(passes, 8);
    EXPECT_TRUE(HaltRequest);
    EXPECT_FALSE(IndepZTorchOn);
    EXPECT_LT(HeadSteps(), -1000) << "halted on the way up";
    EXPECT_TRUE(sim::MovesOf(link.sim, '4').buffer.empty()) << "and standing";
    EXPECT_FALSE(IndepZTimers.regEnabled);
    EXPECT_TRUE(MainWindowStandIn().pollTimer) << "the main window polls its inputs again";
    Halted = HaltRequest = false;
}

TEST_F(IndepZControlTest, StopWithoutHeightControlDoesNothingUnlessForced) {
    PlaceHead(-400);
    IndepZStop(false);
    EXPECT_TRUE(Lines().empty());
    IndepZStop(true);
    EXPECT_EQ(HeadSteps(), 0);
}

// The retract with the rapid-height option is the larger of the two heights,
// but it stops at the top of the travel: a head 5 mm below the top with a
// rapid height of 15 mm ends at the top, not 10 mm above it.
TEST_F(IndepZControlTest, RapidHeightRetractsByTheLargerHeight) {
    struct Case {
        long double job, rapid;
        int64_t from, to;
    };
    Glob.IndepZUseRapidHeight = 1;
    for (const Case& c : {Case{10, 15, -40000, -34000}, Case{20, 15, -40000, -32000}, Case{10, 15, -2000, 0},
                          Case{10, 15, 0, 0}}) {
        SCOPED_TRACE(c.from);
        SCOPED_TRACE(c.job);
        PlaceHead(c.from);
        SetValues.PrejezdNadMat = c.job;
        Glob.IndepZRapidHeight = c.rapid;
        IndepZTorchOn = true;
        IndepZStop(false);
        EXPECT_EQ(HeadSteps(), c.to);
        EXPECT_FALSE(IndepZTorchOn);
        EXPECT_FALSE(HaltRequest);
    }
}

TEST_F(IndepZControlTest, NegativeRetractRaisesHaltWithoutAMove) {
    Glob.IndepZUseRapidHeight = 1;
    Glob.IndepZRapidHeight = -5;
    SetValues.PrejezdNadMat = -8;
    PlaceHead(-4000);
    IndepZTorchOn = true;
    IndepZTimers = {true, 10};
    MainWindowStandIn().pollTimer = false;
    IndepZStop(false);
    EXPECT_TRUE(HaltRequest);
    EXPECT_EQ(HeadSteps(), -4000);
    for (const std::string& line : Lines()) EXPECT_NE(line.rfind("!4L", 0), 0u) << line;
    EXPECT_TRUE(IndepZTorchOn) << "left as it was";
    EXPECT_TRUE(MainWindowStandIn().pollTimer) << "the main window polls its inputs again";
}

// The head stands 5 mm down, the program's last reading of it was 20 mm
// down, and the unit's position answers no longer read. A retract reckoned
// from the old reading would drive the head 15 mm past the top of its
// travel: no retract goes out, height control ends with the halt raised,
// and the operator reads that the head needs its position read or homing.
TEST_F(IndepZControlTest, StopWithAPositionThatCannotBeReadRetractsNothing) {
    PlaceHead(-2000);
    IndepZPosMm = -20;
    link.sim.Edit([](sim::UnitSim& s) {
        s.FindUnit('4')->On("P", [](sim::Unit&, const std::string&) { return sim::Reply::Ok("x"); });
    });
    IndepZTorchOn = true;
    MainWindowStandIn().pollTimer = false;
    op.Then(MrOk, {}, MsgDialogName);
    IndepZStop(true);
    EXPECT_TRUE(op.Done());
    EXPECT_FALSE(IndepZPosKnown);
    for (const std::string& line : Lines()) EXPECT_NE(line.rfind("!4L", 0), 0u) << line;
    EXPECT_EQ(HeadSteps(), -2000);
    EXPECT_TRUE(HaltRequest);
    EXPECT_FALSE(IndepZTorchOn);
    EXPECT_TRUE(MainWindowStandIn().pollTimer);
    const std::vector<std::string> told = op.TextsOf(MsgDialogName);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "Poloha nezávislé osy Z není známa: pohyb až po jejím načtení nebo referenci.");
    EXPECT_TRUE(LoggedWith("Err:IndepZ stop refused, position unknown"));
}

}  // namespace
}  // namespace tolvex::test
