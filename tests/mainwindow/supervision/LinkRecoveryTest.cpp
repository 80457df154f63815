#include "mainwindow/supervision/LinkRecovery.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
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
#include "machine/checks/MpgConfigCheck.h"
#include "machine/MoveLink.h"
#include "machine/SpindleLink.h"
#include "machine/sequences/UnitSetUp.h"
#include "mainwindow/common/MachineLock.h"
#include "unitsim/IoCommands.h"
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

    void UnitsGoneAndBack(const std::string& identity, bool powerCycled = true) {
        for (int i = 0; i < 50; ++i) link.sim.Inject(sim::Fault::Close);
        // As the watch asks: quietly.
        ComErrReport = 0;
        PingController();
        ComErrReport = 1;
        ASSERT_TRUE(LinkLost);
        link.sim.ClearFaults();
        if (powerCycled) link.sim.Edit([](sim::UnitSim& s) { sim::PowerCycle(s.Main()); });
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

// The connection closes under a job and comes back with the unit still
// running the blocks it was given, spindle and coolant on (the coolant's
// "on" taken, its answer lost: the program's image says off). Before the
// homing question the unit has been halted and stands, holds nothing to
// run, its outputs are off, and the program's position is the unit's, so
// that a jog starts from where the axes are.
TEST_F(LinkRecoveryTest, ARestoredLinkBringsARunningUnitToRestWithItsOutputsOff) {
    WireSpindle(link.sim);
    sim::SetBufferCapacity(link.sim, '0', 8);
    ASSERT_EQ(SendCommand("0V2000"), 0);
    // Run output (0x01) and coolant (0x04) on, active low.
    ASSERT_EQ(SendCommand("0O0,FA"), 0);
    OutputStates.SpindleOn = 1;
    for (int i = 0; i < 4; ++i) ASSERT_EQ(SendCommand("0L20000,10000"), 0);
    CurSteps = DestSteps = AxisSteps4{1, 2, 3, 0};
    UnitsGoneAndBack("", false);
    struct AtQuestion {
        bool asked = false;
        size_t running = 0, held = 0;
        unsigned outputs = 0;
        AxisSteps4 unit{}, program{};
    } at;
    op.Then(MrNo, {}, RefQuestDialogName);
    op.onAsk = [&](const Question& q) {
        if (q.dialog != RefQuestDialogName) return;
        at.asked = true;
        const sim::MoveState m = sim::MovesOf(link.sim, '0');
        at.running = m.buffer.size();
        at.held = m.held.size();
        at.outputs = sim::IoOf(link.sim, '0').outputs;
        at.unit = SimPosition();
        at.program = CurSteps;
    };
    ServeLostLink();
    EXPECT_TRUE(op.Done());
    ASSERT_TRUE(at.asked);
    EXPECT_GE(Sent("!0H"), 1);
    EXPECT_EQ(at.running, 0u);
    EXPECT_EQ(at.held, 0u);
    EXPECT_EQ(at.outputs, 0xFFu);
    EXPECT_EQ(Arr(at.program), Arr(at.unit));
    EXPECT_NE(at.unit.X, 0) << "the unit had run part of its blocks";
    EXPECT_EQ(Arr(SimPosition()), Arr(at.unit)) << "nothing moves after the question";
    EXPECT_TRUE(test::Logged("Sys:Unit set-up again End"));
    InstallSpindleService({});
}

// A service move clears the unit's interrupt mask for its move and gives it
// back over the link at its end; the link closed in between. Before the
// homing question the restored unit holds the configured masks again, so
// that its inputs (a limit, the emergency stop) stop the machine. Ip2 too,
// fitted.
TEST_F(LinkRecoveryTest, ARestoredLinkGivesTheUnitsTheirInterruptMasksBack) {
    Glob.IntrEnableMaskIp1 = 0x4103;
    Glob.InputLevelMaskIp1 = 0x8002;
    Glob.IntrEnableMaskIp2 = 0x0005;
    Glob.InputLevelMaskIp2 = 0x0100;
    // As the service move leaves them when its end cannot reach the units.
    for (const char* cleared : {"0SW0,00", "0SW1,00", "1SW0,00", "1SW1,00"}) ASSERT_EQ(SendCommand(cleared), 0);
    UnitsGoneAndBack("", false);
    std::array<int, 4> ip1AtTheQuestion{}, ip2AtTheQuestion{};
    op.Then(MrNo, {}, RefQuestDialogName);
    op.onAsk = [&](const Question& q) {
        if (q.dialog != RefQuestDialogName) return;
        ip1AtTheQuestion = sim::StateOf(link.sim, '0').sw;
        ip2AtTheQuestion = sim::StateOf(link.sim, '1').sw;
    };
    ServeLostLink();
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(ip1AtTheQuestion, (std::array<int, 4>{0x03, 0x41, 0x02, 0x80}));
    EXPECT_EQ(ip2AtTheQuestion, (std::array<int, 4>{0x05, 0x00, 0x00, 0x01}));
    EXPECT_TRUE(test::Logged("Sys:Unit set-up again End"));
}

// The hand wheel's end left the unit in its mode ("Y-" answered busy past
// the bound) and the machine locked, told once there. The supervision's
// set-up fails on the hand wheel while the unit still will not take "Y-",
// and only logs it; once it takes it, the mode is off, the lock opens and
// homing is asked for.
TEST_F(LinkRecoveryTest, AUnitLeftInHandWheelModeHoldsTheLockUntilItsSetUpEndsTheMode) {
    Glob.UseMpg = 1;
    // Within what the unit keeps (1..1000), as the shipped file has them.
    Glob.MpgTimeout = 150;
    Glob.MpgDefSpin = 100;
    // The unit holds the wheel's configuration as the start wrote it: its
    // check changes nothing (and restarts nothing) in the set-up again.
    CheckMpgConfig();
    Log.SysRing().Clear();
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().ip.wheel.mode = true;
        s.Main().reporting = true;
    });
    UnitSetUpOk = false;
    for (int i = 0; i < 20000; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0Y-"});
    ServeLostLink();
    link.sim.ClearFaults();
    EXPECT_TRUE(op.questions.empty());
    EXPECT_TRUE(sim::StateOf(link.sim, '0').wheel.mode);
    EXPECT_FALSE(UnitSetUpOk);
    EXPECT_TRUE(test::Logged("Err:Unit set-up hand wheel FAILED"));
    EXPECT_FALSE(test::Logged("Sys:Unit set-up again End"));
    EXPECT_EQ(MachineLockCause(), 1);

    ResetLinkRecovery();
    op.Then(MrNo, {}, RefQuestDialogName);
    ServeLostLink();
    EXPECT_TRUE(op.Done());
    EXPECT_FALSE(sim::StateOf(link.sim, '0').wheel.mode);
    EXPECT_TRUE(UnitSetUpOk);
    EXPECT_TRUE(test::Logged("Sys:Unit set-up again End"));
    Glob.UseMpg = 0;
}

// A step of the set-up that fails after a restored link (the speed limits
// lost with every repeat query, refused, answered busy for good) is told
// once, the machine stays locked and nobody is asked to home it; the
// supervision sets the unit up again, and once that holds the lock opens
// and homing is asked for.
TEST_F(LinkRecoveryTest, AFailedSetUpIsToldAndLocksTheMachineUntilItIsDone) {
    // How the unit answers "VL" while the case lasts: 0 as it does, else
    // with that status (1 busy for good, 5 refused) and taking nothing.
    auto vlStatus = std::make_shared<int>(0);
    link.sim.Edit([&](sim::UnitSim& s) {
        sim::Unit& u = s.Main();
        size_t length = 0;
        const sim::Command* found = u.Find("VL", length);
        ASSERT_TRUE(found && length == 2);
        u.On("VL", [vlStatus, command = *found](sim::Unit& unit, const std::string& args) {
            return *vlStatus == 0 ? command(unit, args) : sim::Reply::Error(*vlStatus);
        });
    });
    struct Case {
        const char* name;
        int status;
        std::vector<sim::Fault> faults;
    };
    std::vector<sim::Fault> lost{{sim::Fault::Drop, 0, "", "0VL"}};
    for (int i = 0; i < 20; ++i) lost.push_back({sim::Fault::Drop, 0, "", "0>"});
    const Case cases[] = {
        {"lost", 0, lost},
        {"refused", 5, {}},
        {"busy", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitSetUpOk = true;
        ResetLinkRecovery();
        UnitsGoneAndBack("");
        for (const sim::Fault& f : c.faults) link.sim.Inject(f);
        *vlStatus = c.status;
        op.questions.clear();
        op.Then(MrOk, {}, MsgDialogName);
        ServeLostLink();
        link.sim.ClearFaults();
        *vlStatus = 0;
        EXPECT_TRUE(op.Done());
        ASSERT_EQ(op.questions.size(), 1u);
        EXPECT_NE(op.questions[0].text.find(Msg(kMsgUnitSetUpFailed)), std::string::npos) << op.questions[0].text;
        EXPECT_NE(op.questions[0].text.find("VL"), std::string::npos) << op.questions[0].text;
        EXPECT_FALSE(UnitSetUpOk);
        EXPECT_FALSE(test::Logged("Sys:Unit set-up again End"));
        EXPECT_TRUE(test::Logged("Err:Unit set-up VL FAILED"));
        EXPECT_EQ(MachineLockCause(), 1);

        // The next round of the supervision sets the unit up.
        ResetLinkRecovery();
        op.questions.clear();
        op.Then(MrNo, {}, RefQuestDialogName);
        ServeLostLink();
        EXPECT_TRUE(op.Done());
        EXPECT_TRUE(UnitSetUpOk);
        EXPECT_EQ(UnitLimits(), kLimits);
        EXPECT_TRUE(test::Logged("Sys:Unit set-up again End"));
    }
}

}  // namespace
}  // namespace tolvex::test
