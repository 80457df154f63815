#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "machine/sequences/JogSteps.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/Positions.h"
#include "unitsim/InterpolatorCommands.h"
#include "machine/IndepZLink.h"
#include "machine/IndepZUnitLink.h"
#include "job/program/LoadedJob.h"
#include "dialogs/MessageBox.h"
#include "comm/link/LinkState.h"
#include "support/LogLines.h"
#include "machine/sequences/RestoredUnit.h"
#include "comm/units/LinkStart.h"
#include "machine/indepz/IndepZControl.h"
#include "comm/link/ComResult.h"
#include "comm/link/CommErrorLog.h"
#include "comm/link/LanLink.h"
#include "comm/link/Transports.h"
#include "comm/link/UsbLink.h"
#include "machine/MachineFlags.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;

class IndepZJogTest : public test::IndepZLinkTest {
protected:
    Strings Brackets() {
        Strings out;
        for (const std::string& line : Executed())
            if (line == "4D" || line == "4MU" || line == "4MD") out.push_back(line);
        return out;
    }
    int64_t UnitCount() { return sim::StateOf(link.sim, '4').counts[2]; }

    // One failure, one box: the link's, naming the head's unit.
    void ExpectOneNoAnswerBoxOfTheHead() {
        const Strings told = op.TextsOf("TTolvMsgDialog");
        ASSERT_EQ(told.size(), 1u) << "one failure, one box: " << ::testing::PrintToString(told);
        EXPECT_NE(told[0].find(CommErrorText(ComNoAnswer)), std::string::npos) << told[0];
        EXPECT_NE(told[0].find("Nezv.osa Z (Poloha)"), std::string::npos) << told[0];
    }

    // The link restored: the halt the head was owed is the first line the
    // unit runs, and the head stands where the program reads it.
    void ExpectTheRestoreHaltsTheHeadFirst(int64_t& steps) {
        ASSERT_TRUE(ReconnectLink());
        link.sim.ClearLog();
        Halted = HaltRequest = false;
        EXPECT_TRUE(SecureRestoredUnit());
        ASSERT_FALSE(Executed().empty());
        EXPECT_EQ(Executed().front(), "4H") << "the halt the head was owed goes first";
        EXPECT_TRUE(test::HeadStands(link.sim, '4', steps)) << "the head still runs, at " << steps;
    }
};

TEST_F(IndepZJogTest, MovesTheUnitInsideItsSequence) {
    LoadedJob.JobWithoutRotaryFeed = 1;
    IndepZJogMove(-5, 10);
    EXPECT_EQ(UnitCount(), -2000);
    // The unit's set-up inside the sequence empties its buffer too.
    EXPECT_EQ(Brackets(), (Strings{"4D", "4MU", "4D", "4D", "4MD"}));
    EXPECT_FALSE(MoveRunning);
    EXPECT_EQ(LoadedJob.JobWithoutRotaryFeed, 1);
    EXPECT_EQ(test::CountComLines(" [MAIN] ;=== IndepZ Jog pojezd ==="), 1);
}

// Only an exact "0" is an acceptance: a refused "D" ends the move before "MU".
TEST_F(IndepZJogTest, RefusedDeleteMovesNothing) {
    link.sim.Edit([](sim::UnitSim& s) {
        s.FindUnit('4')->On("D", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
    });
    IndepZJogMove(-5, 10);
    EXPECT_EQ(UnitCount(), 0);
    for (const std::string& line : Brackets()) EXPECT_EQ(line, "4D");
    EXPECT_FALSE(MoveRunning);
}

// A busy answer means the unit took nothing: to each set-up command of the
// jog's move (its interrupt masks, "B100", the speed), answered busy once
// and then three times in a row, the command is asked again and the head
// moves all the same, with nothing told.
TEST_F(IndepZJogTest, ABusyAnswerToTheMovesSetUpIsAskedAgain) {
    struct Case {
        const char* command;
        int times;
    };
    const Case cases[] = {{"4SW0", 1}, {"4SW1", 1}, {"4SW2", 1}, {"4SW3", 3}, {"4B100", 1}, {"4B100", 3}, {"4V", 1}, {"4V", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " busy " + std::to_string(c.times));
        sim::SetCounts(link.sim, '4', {0, 0, 0, 0});
        link.sim.ClearLog();
        for (int i = 0; i < c.times; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, c.command});
        IndepZJogMove(-5, 10);
        link.sim.ClearFaults();
        EXPECT_EQ(UnitCount(), -2000);
        EXPECT_FALSE(Halted);
        EXPECT_TRUE(op.questions.empty());
        EXPECT_EQ(Brackets().back(), "4MD");
        EXPECT_FALSE(MoveRunning);
    }
}

// A unit that stays busy to "B100" past the busy rule's bound: the move is
// not made, and the operator reads that, and which command the unit never
// took.
TEST_F(IndepZJogTest, AMoveTheUnitKeepsBusyPastTheBoundIsTold) {
    for (int i = 0; i < 20000; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "4B100"});
    op.Then(0, {}, "TTolvMsgDialog");
    IndepZJogMove(-5, 10);
    link.sim.ClearFaults();
    EXPECT_EQ(UnitCount(), 0);
    ASSERT_EQ(op.TextsOf("TTolvMsgDialog").size(), 1u);
    const std::string told = op.TextsOf("TTolvMsgDialog")[0];
    EXPECT_NE(told.find("Pohyb se neprovedl."), std::string::npos) << told;
    EXPECT_NE(told.find("4B100"), std::string::npos) << told;
    EXPECT_TRUE(test::LoggedWith("Err:IndepZ jog FAILED; command 4B100"));
    EXPECT_EQ(Brackets().back(), "4MD");
    EXPECT_FALSE(MoveRunning);
}

// "Step cont" Z-: the jog's target is the end of the travel (-100 mm), and
// the operator's release is what stops the head. When the answers to one
// end-wait poll "L0" and to its repeat queries are all lost, the move gives
// up: the head is halted there and stands long before the end of its travel,
// where it would run on with no release left to reach it.
TEST_F(IndepZJogTest, AContinuousJogWhosePollIsLostStopsTheHead) {
    const int64_t end = -40000;
    int passes = 0;
    op.onProcessMessages = [&] {
        ++passes;
        // Well inside the wait for the move's end: the answers of the next
        // poll and its repeat queries are lost.
        if (passes == 20)
            for (int i = 0; i < 6; ++i) link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "4"});
        // The operator lets go of the key a moment later.
        if (passes == 22) HaltRequest = true;
    };
    IndepZJogMove(-100, 20);
    op.onProcessMessages = {};
    EXPECT_GE(passes, 20);
    EXPECT_TRUE(Halted);
    link.sim.ClearFaults();
    // However the move ended, where the head comes to stand is what counts.
    int64_t last = 1;
    for (int i = 0; i < 600 && UnitCount() != last; ++i) {
        last = UnitCount();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_GT(UnitCount(), end / 2) << "the head ran on towards the end of its travel";
    EXPECT_GE(link.sim.ExecutionCount("4H"), 1);
    EXPECT_FALSE(MoveRunning);
}

// "Step cont" Z- again, and the answer to an end-wait poll is lost, then
// those of its repeat queries too; the operator lets go of the key while the
// first one is awaited. A lost answer costs a time-out each, during which
// the head runs on: the release must be seen within that wait and halt the
// head, not after all the retries, and it is no failure of the link.
TEST_F(IndepZJogTest, AReleaseWhileAPollsAnswerIsLostHaltsTheHeadAtOnce) {
    int passes = 0;
    bool released = false;
    size_t lostBefore = 0;
    size_t lostAtRelease = 0;
    int64_t countAtRelease = 0;
    op.onProcessMessages = [&] {
        ++passes;
        if (passes == 20) {
            lostBefore = link.sim.Injected().size();
            link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "4L0"});
            link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "4>"});
        }
        if (passes > 20 && !released && link.sim.Injected().size() > lostBefore) {
            released = HaltRequest = true;
            lostAtRelease = link.sim.Injected().size() - lostBefore;
            countAtRelease = UnitCount();
        }
    };
    IndepZJogMove(-100, 20);
    op.onProcessMessages = {};
    link.sim.ClearFaults();
    ASSERT_TRUE(released);
    EXPECT_EQ(lostAtRelease, 1u) << "the release was seen only after the retries";
    EXPECT_FALSE(Halted);
    EXPECT_GE(link.sim.ExecutionCount("4H"), 1);
    int64_t last = 1;
    for (int i = 0; i < 600 && UnitCount() != last; ++i) {
        last = UnitCount();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // 20 mm/s is 8000 steps a second: the head stands within a time-out and
    // its ramp down of where it was let go.
    EXPECT_GT(UnitCount(), countAtRelease - 3000) << "the head ran on past the release";
    EXPECT_EQ(Brackets().back(), "4MD");
    EXPECT_FALSE(MoveRunning);
}

// "Step cont" Z-: the answer to the jog's block and to each of its repeat
// queries is lost, or comes garbled (the queries' echoes still carrying the
// unit's "0" behind a damaged status), and the link gives up on it: the
// block may have run or not. The head is halted on the give-up and stands
// part of the way down; the program takes where the unit has it, not its
// reading from before the block, and the block ran once.
TEST_F(IndepZJogTest, AJogWhoseBlockIsGivenUpTakesTheHeadsPositionFromTheUnit) {
    const std::pair<const char*, sim::Fault::Kind> cases[] = {{"lost", sim::Fault::Drop},
                                                              {"garbled", sim::Fault::Garble}};
    for (const auto& [name, fault] : cases) {
        SCOPED_TRACE(name);
        sim::SetCounts(link.sim, '4', {0, 0, 0, 0});
        link.sim.ClearLog();
        Halted = false;
        link.sim.Inject(sim::Fault{fault, 0, {}, "4L-40000"});
        for (int i = 0; i <= Glob.ErrorMaxAtempts; ++i) link.sim.Inject(sim::Fault{fault, 0, {}, "4>"});
        const uint32_t giveUps = GiveUpCount();
        IndepZJogMove(-100, 20);
        link.sim.ClearFaults();
        EXPECT_NE(GiveUpCount(), giveUps) << "the block was given up";
        int64_t stands = 0;
        ASSERT_TRUE(test::HeadStands(link.sim, '4', stands));
        EXPECT_LT(stands, 0) << "the head ran part of the block";
        EXPECT_GT(stands, -20000) << "the give-up halted it";
        EXPECT_TRUE(IndepZPosKnown);
        EXPECT_EQ(std::llround(IndepZPosMm * Glob.IndepZKrNaMm), stands);
        EXPECT_EQ(IndepZCurSteps, stands);
        EXPECT_EQ(link.sim.ExecutionCount("4L-40000"), 1);
        EXPECT_FALSE(MoveRunning);
    }
}

// A head whose position the unit no longer gives is where the program
// cannot tell: a jog step reckoned from its last reading is not made, the
// operator reads that the head needs its position read or homing, and once
// the unit answers again the step is made from where the head stands.
TEST_F(IndepZJogTest, NoStepIsMadeFromAPositionThatCannotBeRead) {
    sim::SetCounts(link.sim, '4', {0, 0, -2000, 0});
    IndepZPosMm = -20;
    sim::Command position;
    link.sim.Edit([&position](sim::UnitSim& s) {
        size_t length = 0;
        position = *s.FindUnit('4')->Find("P", length);
        s.FindUnit('4')->On("P", [](sim::Unit&, const std::string&) { return sim::Reply::Ok("x"); });
    });
    op.Then(MrOk, {}, "TTolvMsgDialog");
    JogStepIndepZMinus(5, 10);
    EXPECT_TRUE(op.Done());
    EXPECT_FALSE(IndepZPosKnown);
    for (const std::string& line : Executed()) EXPECT_NE(line.rfind("4L", 0), 0u) << line;
    EXPECT_EQ(UnitCount(), -2000);
    const std::vector<std::string> told = op.TextsOf("TTolvMsgDialog");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "Poloha nezávislé osy Z není známa: pohyb až po jejím načtení nebo referenci.");
    EXPECT_TRUE(test::LoggedWith("Err:IndepZ jog refused, position unknown"));

    link.sim.Edit([&position](sim::UnitSim& s) { s.FindUnit('4')->On("P", position); });
    Halted = false;
    JogStepIndepZMinus(5, 10);
    EXPECT_TRUE(IndepZPosKnown);
    EXPECT_EQ(UnitCount(), -4000) << "5 mm down from where the head stood";
}

// The link closes as the head starts a continuous jog's block, which ends at
// the end of its travel: nothing reaches the head to stop it, and the jog
// ends with its position unknown. Once the link is restored, bringing the
// units to rest halts the head where it runs (before, it ran on to the end
// of its travel) and reads its position, before anything else is asked of it.
TEST_F(IndepZJogTest, AHeadAClosedLinkLeftRunningIsHaltedAndReadWhenTheLinkIsRestored) {
    link.sim.Inject(sim::Fault{sim::Fault::Close, 0, {}, "4L-"});
    JogStepIndepZMinus(9999, 2);  // 2 mm/s: 50 s to the end of the travel
    link.sim.ClearFaults();
    ASSERT_LT(UnitCount(), 0) << "the block reached the head";
    ASSERT_TRUE(ReconnectLink());
    Halted = HaltRequest = false;
    EXPECT_TRUE(SecureRestoredUnit());
    int64_t steps = 0;
    EXPECT_TRUE(test::HeadStands(link.sim, '4', steps)) << "the head still runs, at " << steps;
    EXPECT_GT(steps, -40000);
    EXPECT_TRUE(IndepZPosKnown);
    EXPECT_EQ(std::llround(IndepZPosMm * 400), steps) << "the program's reading of the head";
    Halted = HaltRequest = false;
}

// The link closes as the head takes a continuous jog's block, over each of
// the main link's transports (a TCP connection the units' end closed, a USB
// converter pulled out): the head's first send that fails finds the link
// lost, and the operator sees one box, the link's, not one for each of the
// sends that follow (the halt, the reads back). The jog returns at once,
// owing the halt that could not go out, and the restored link sends the
// head's "H" before anything else, so the head stands far short of the end
// of its travel.
TEST_F(IndepZJogTest, AClosedLinkIsLostAtTheHeadsFirstFailedSendAndTheRestoreHaltsItFirst) {
    for (const char* transport : {"tcp", "usb"}) {
        SCOPED_TRACE(transport);
        ComDisconnect();
        ASSERT_TRUE(link.OpenOver(transport));
        Glob.UsbDescriptor = "CNC LINK";
        LinkOpen = true;
        LinkLost = false;
        sim::SetCounts(link.sim, '4', {0, 0, 0, 0});
        IndepZPosMm = 0;
        IndepZPosKnown = true;
        link.sim.ClearLog();
        op = test::ScriptedOperator{};
        for (int i = 0; i < 30; ++i) op.Then(MrOk, {}, "TTolvMsgDialog");
        ComErrReport = 1;
        link.sim.Inject(sim::Fault{sim::Fault::Close, 0, {}, "4L-"});
        JogStepIndepZMinus(9999, 2);  // 2 mm/s: 50 s to the end of the travel
        ComErrReport = 0;
        link.sim.ClearFaults();
        ASSERT_LT(UnitCount(), 0) << "the block reached the head";
        EXPECT_TRUE(LinkLost);
        EXPECT_TRUE(test::LoggedWith("Err:Link lost (connection closed)"));
        ASSERT_NO_FATAL_FAILURE(ExpectOneNoAnswerBoxOfTheHead());

        int64_t steps = 0;
        ASSERT_NO_FATAL_FAILURE(ExpectTheRestoreHaltsTheHeadFirst(steps));
        EXPECT_GT(steps, -4000) << "the head ran on for seconds after the link closed";
        EXPECT_TRUE(IndepZPosKnown);
        EXPECT_EQ(std::llround(IndepZPosMm * 400), steps) << "the program's reading of the head";
        Halted = HaltRequest = false;
        HomingFailed = MachineHomed = false;
    }
    ComDisconnect();
    ASSERT_TRUE(link.OpenOver("tcp"));
    LinkOpen = true;
    LinkLost = false;
    op = test::ScriptedOperator{};
}

// The units fall silent with the connection open as the jog's sequence
// opens ("4MU"): the head's send gives up, and the main unit, asked once
// more, is silent too: the link is lost there, and the sends after it (the
// head's read back) end at once, with no box of their own.
TEST_F(IndepZJogTest, ASilentLinkIsLostAtTheHeadsFirstFailedSetUpSend) {
    op = test::ScriptedOperator{};
    for (int i = 0; i < 10; ++i) op.Then(MrOk, {}, "TTolvMsgDialog");
    ComErrReport = 1;
    link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "4MU"});
    for (int i = 0; i < 200; ++i) link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, ""});
    JogStepIndepZMinus(5, 10);
    ComErrReport = 0;
    link.sim.ClearFaults();
    EXPECT_EQ(UnitCount(), 0) << "no block went out";
    EXPECT_TRUE(LinkLost);
    EXPECT_TRUE(test::LoggedWith("Err:Link lost (no answer)"));
    const std::vector<std::string> told = op.TextsOf("TTolvMsgDialog");
    ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
    EXPECT_NE(told[0].find("Nezv.osa Z (Poloha)"), std::string::npos) << told[0];
    LinkLost = false;
    LinkOpen = true;
    HomingFailed = MachineHomed = false;
    op = test::ScriptedOperator{};
}

// "Step cont" Z-, and the units fall silent while the head runs, the
// connection left open (the unit switched off behind the port; no line
// reaches it): the head's position read, its block and its halt all go
// unanswered. The operator sees one box, the link's, naming the silence,
// not one for each of them; the halt that could not reach the head is owed,
// the link found lost, and the restored link sends the head's "H" before
// anything else.
TEST_F(IndepZJogTest, ASilentLinkDuringAContinuousJogIsOneBoxAndOwesTheHeadsHalt) {
    op = test::ScriptedOperator{};
    for (int i = 0; i < 30; ++i) op.Then(MrOk, {}, "TTolvMsgDialog");
    int passes = 0;
    op.onProcessMessages = [&] {
        if (++passes == 20)
            for (int i = 0; i < 3000; ++i) link.sim.Inject(sim::Fault{sim::Fault::Lose, 0, {}, ""});
    };
    ComErrReport = 1;
    JogStepIndepZMinus(9999, 2);  // 2 mm/s: 50 s to the end of the travel
    ComErrReport = 0;
    op.onProcessMessages = {};
    link.sim.ClearFaults();
    ASSERT_GE(passes, 20);
    ASSERT_LT(UnitCount(), 0) << "the block reached the head";
    ASSERT_NO_FATAL_FAILURE(ExpectOneNoAnswerBoxOfTheHead());
    EXPECT_TRUE(IndepZHaltOwed) << "the halt never reached the head";
    EXPECT_TRUE(LinkLost);
    EXPECT_TRUE(test::LoggedWith("Err:Link lost (no answer)"));
    EXPECT_FALSE(MoveRunning);

    int64_t steps = 0;
    ASSERT_NO_FATAL_FAILURE(ExpectTheRestoreHaltsTheHeadFirst(steps));
    EXPECT_FALSE(IndepZHaltOwed);
    EXPECT_TRUE(IndepZPosKnown);
    EXPECT_EQ(std::llround(IndepZPosMm * 400), steps) << "the program's reading of the head";
    Halted = HaltRequest = false;
    LinkLost = false;
    HomingFailed = MachineHomed = false;
    op = test::ScriptedOperator{};
}

}  // namespace
}  // namespace tolvex
