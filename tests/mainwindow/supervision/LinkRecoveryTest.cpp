#include "mainwindow/supervision/LinkRecovery.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "base/MsgTable.h"
#include "comm/link/LinkConnect.h"
#include "comm/link/LinkLoss.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "comm/units/LinkStart.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "machine/MachineFlags.h"
#include "machine/MoveLink.h"
#include "mainwindow/window/HomingQuestion.h"
#include "machine/states/ActivityStates.h"
#include "stats/StateLine.h"
#include "stats/StateTags.h"
#include "support/LogLines.h"
#include "unitsim/EepromValueCommands.h"
#include "unitsim/SpindleUnitCommands.h"

namespace tolvex::test {
namespace {

// What the start's set-up gives Ip1 of this machine: its axes' top speeds
// in steps per second.
constexpr std::array<int64_t, 4> kLimits{10000, 10000, 10000, 3600};
constexpr std::array<int64_t, 4> kNoLimits{-1, -1, -1, -1};

// The units go away under the idle program and come back power-cycled;
// the supervision's watch connects again.
class LinkRecoveryTest : public MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        ComErrReport = 1;
        Glob.YkcDetect = 1;
        IpolIdOk = true;
        // The identity the start read.
        ASSERT_EQ(SendCommand("0Q"), 0);
        Glob.ControllerId = LastAnswer.substr(2);
        ResetLinkRecovery();
        link.sim.ClearLog();
    }
    void TearDown() override {
        link.sim.ClearFaults();
        ResetLinkRecovery();
        if (!LinkOpen) ReconnectLink();
        LinkLost = false;
        LinkOpen = true;
        IpolIdOk = true;
        ComErrReport = 0;
        MoveLinkTest::TearDown();
    }

    void UnitsGoneAndBack(const std::string& identity) {
        for (int i = 0; i < 50; ++i) link.sim.Inject(sim::Fault::Close);
        // As the watch asks: quietly.
        ComErrReport = 0;
        PingController();
        ComErrReport = 1;
        ASSERT_TRUE(LinkLost);
        link.sim.ClearFaults();
        link.sim.Edit([](sim::UnitSim& s) { sim::PowerCycle(s.Main()); });
        if (!identity.empty()) link.sim.SetIdentity(identity);
        link.sim.ClearLog();
        Log.SysRing().Clear();
    }
    std::array<int64_t, 4> UnitLimits() { return sim::SetupOf(link.sim, '0').velocityLimits; }
};

// The same unit back: before the homing question, it gets the start's
// set-up again (its identity, its speed mode, its axes' speed limits),
// which the power cycle took from it.
TEST_F(LinkRecoveryTest, ARestoredLinkSetsTheUnitUpBeforeTheHomingQuestion) {
    UnitsGoneAndBack("");
    ASSERT_EQ(UnitLimits(), kNoLimits);
    std::array<int64_t, 4> limitsAtTheQuestion{};
    op.Then(MrNo, {}, RefQuestDialogName);
    op.onAsk = [&](const Question& q) {
        if (q.dialog == RefQuestDialogName) limitsAtTheQuestion = UnitLimits();
    };
    ServeLostLink();
    EXPECT_TRUE(op.Done());
    EXPECT_TRUE(LinkOpen);
    EXPECT_EQ(limitsAtTheQuestion, kLimits);
    EXPECT_EQ(UnitLimits(), kLimits);
    EXPECT_EQ(Sent("!0Q"), 1);
    EXPECT_FALSE(sim::StateOf(link.sim, '0').speedMode.empty());
    EXPECT_TRUE(IpolIdOk);
    EXPECT_TRUE(test::Logged("Sys:Unit set-up again End"));
}

// Another unit answers on the port: the operator is told which, the
// machine stays locked, and nobody is asked to home it.
TEST_F(LinkRecoveryTest, AnotherUnitOnThePortIsToldAndLocksTheMachine) {
    const std::string before = Glob.ControllerId;
    UnitsGoneAndBack("99AB77CD");
    op.Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName);
    ServeLostLink();
    EXPECT_TRUE(op.Done());
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[0].text.rfind(Msg(256), 0), 0u) << op.questions[0].text;
    EXPECT_NE(op.questions[1].text.find("ID:99AB77CD"), std::string::npos) << op.questions[1].text;
    EXPECT_NE(op.questions[1].text.find("ID:" + before), std::string::npos) << op.questions[1].text;
    EXPECT_FALSE(IpolIdOk);
    EXPECT_EQ(UnitLimits(), kNoLimits);
    EXPECT_TRUE(test::LoggedWith("Err:Another unit on the port (ID was " + before + ", is 99AB77CD)"));
}

// The link closes under a command of the idle machine: the box that tells
// the failure opens beside a state line that already tells the lost link,
// not the ready machine.
TEST_F(LinkRecoveryTest, TheStateLineTellsTheLostLinkWhileItsBoxIsOpen) {
    SetStateReady();
    ASSERT_FALSE(StateTagShown(StLinkLost));
    for (int i = 0; i < 50; ++i) link.sim.Inject(sim::Fault::Close);
    std::vector<bool> lostAtTheBox;
    op.onAsk = [&](const Question&) { lostAtTheBox.push_back(StateTagShown(StLinkLost)); };
    op.Then(MrOk, {}, MsgDialogName);

    SendCommand("0P");

    ASSERT_TRUE(LinkLost);
    ASSERT_EQ(lostAtTheBox.size(), 1u);
    EXPECT_TRUE(lostAtTheBox[0]) << "the box opened beside a line that read ready";
    EXPECT_TRUE(StateTagShown(StNotHomed));
}

}  // namespace
}  // namespace tolvex::test
