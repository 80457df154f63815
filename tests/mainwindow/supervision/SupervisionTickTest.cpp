#include "mainwindow/supervision/SupervisionTick.h"

#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/AppState.h"
#include "comm/link/ComResult.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "machine/MachineLink.h"
#include "machine/io/MachineButtons.h"
#include "machine/sequences/SequenceScope.h"
#include "platform/Clock.h"
#include "config/records/PlcRecord.h"
#include "mainwindow/common/MainTexts.h"
#include "base/Operator.h"
#include "mainwindow/common/MachineLock.h"
#include "comm/units/LinkStart.h"
#include "stats/StateLine.h"
#include "unitsim/IoCommands.h"
#include "base/runstate/MagazineState.h"

namespace tolvex::test {
namespace {

constexpr uint16_t kDoor = 1u << 2;  // Ip1 input 2, an interrupt input active high

// The idle machine on the simulated units: nothing locks it, Ip1's input 2
// raises an interrupt at its high level.
class SupervisionTickTest : public MachineLinkTest {
protected:
    void SetUp() override {
        MachineLinkTest::SetUp();
        InitMainTexts();
        Glob.Ip2Adr = Glob.Ip3Adr = 'N';
        IpolIdOk = true;
        MagStatusOk = 1;
        DynCorrOk = DiskOk = RamOk = true;
        Glob.InputLevelMaskIp1 = kDoor;
        Glob.IntrEnableMaskIp1 = kDoor;
        Glob.InputNamesIp1[2] = "Kryt";
        Glob.CtrlMinWin = 0;
        Glob.IntTimerDetect = 100;
        ResetSupervision();
        link.sim.ClearLog();
    }
    void TearDown() override {
        ResetSupervision();
        ButtonPollBusy = false;
        MachineLinkTest::TearDown();
    }
    int Toggles() const { return static_cast<int>(ShownOn("ShIntrWarn").size()); }
};

TEST_F(SupervisionTickTest, UnfocusedWindowPollsNothing) {
    // The cycle-start button is configured and pressed.
    Glob.InputStart = 1;
    Glob.InStartAdr = 0;
    Glob.InStartNum = 2;
    sim::SetInputs(link.sim, '0', kDoor);
    IntTimerTimer(false);
    // Only the link's watch asks the main unit; no button, no input. On a
    // loaded machine its answer may come late, and the repeat query that
    // follows only asks what the unit made of the watch's line.
    std::vector<std::string> asked = link.sim.Received();
    std::erase(asked, std::string("!0>"));
    EXPECT_EQ(asked, (std::vector<std::string>{"!0?"})) << "received: " << ::testing::PrintToString(link.sim.Received());
    EXPECT_EQ(ShownOn("TMainForm.IntTimer"), (std::vector<std::string>{"0", "1"}));
    EXPECT_FALSE(test::Logged("Usr:CycleStart Start"));
    EXPECT_TRUE(ShownOn("GrBoxIntrs").empty());
    // Within the input pass's period the watch waits too.
    link.sim.ClearLog();
    Glob.IntTimerDetect = 1000000;
    IntTimerTimer(false);
    EXPECT_TRUE(link.sim.Received().empty());

    // With CtrlMinWin the unfocused window polls as a focused one.
    sim::SetInputs(link.sim, '0', 0);
    Glob.CtrlMinWin = 1;
    Glob.IntTimerDetect = 100;
    LastPollTime = 0;
    IntTimerTimer(false);
    EXPECT_GT(link.sim.Received().size(), 1u);
}

// The units go away while another window has the focus: the state line
// tells the lost link within one input period, not Ready, and without a
// box (the operator is elsewhere; the line and the lock say it).
TEST_F(SupervisionTickTest, UnfocusedWindowStillSeesTheLinkLost) {
    struct Case {
        const char* name;
        sim::Fault::Kind gone;
        const char* cause;
    };
    const Case cases[] = {
        {"connection closed", sim::Fault::Close, "Err:Link lost (connection closed)"},
        {"unit silent, connection open", sim::Fault::Lose, "Err:Link lost (no answer)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log.SysRing().Clear();
        op.questions.clear();
        LastPollTime = 0;
        for (int i = 0; i < 50; ++i) link.sim.Inject(c.gone);
        IntTimerTimer(false);
        EXPECT_FALSE(LinkOpen);
        EXPECT_TRUE(LinkLost);
        EXPECT_TRUE(test::Logged(c.cause));
        EXPECT_NE(StateLine.Text.find("[Bez spojen"), std::string::npos) << StateLine.Text;
        EXPECT_EQ(StateLine.Text.find("[Připraven]"), std::string::npos) << StateLine.Text;
        EXPECT_TRUE(op.questions.empty());
        EXPECT_FALSE(ButtonPollBusy);
        link.sim.ClearFaults();
        ASSERT_TRUE(ReconnectLink());
    }
}

// A give-up that an ended operation left latched is that operation's to
// settle: the idle pass, which reads the units and moves nothing, names it
// in the log once and leaves it, so that no move goes out from a position
// the program does not know.
TEST_F(SupervisionTickTest, AGiveUpLeftByAnEndedOperationStaysAndIsNamedOnce) {
    LatchGiveUp("0L100", ComNoAnswer);
    for (int i = 0; i < 3; ++i) {
        LastPollTime = 0;
        IntTimerTimer(true);
    }
    EXPECT_FALSE(link.sim.Received().empty()) << "the pass read the units";
    EXPECT_TRUE(GiveUpLatched());
    EXPECT_EQ(test::SysLinesWith("Err:Give-up left by an ended operation (0L100)").size(), 1u);
    ClearGiveUp();
}

TEST_F(SupervisionTickTest, InterruptInputNameWinsAndTheLockCauseBlinks) {
    RamOk = false;  // lock cause 17
    sim::SetInputs(link.sim, '0', kDoor);
    IntTimerTimer(true);
    EXPECT_EQ(LockCauseShown, 17);
    // The cause's text first, then the input's name over it; one toggle.
    EXPECT_EQ(ShownOn("LabIntr"), (std::vector<std::string>{"Nedostatek RAM", "Kryt"}));
    EXPECT_EQ(ShownOn("GrBoxIntrs"), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(Toggles(), 1);
    EXPECT_FALSE(ButtonPollBusy);
    EXPECT_EQ(ShownOn("TMainForm.IntTimer").back(), "1");

    // Without a lock cause the input blinks the warning itself.
    RamOk = true;
    LastPollTime = 0;
    IntTimerTimer(true);
    EXPECT_EQ(LockCauseShown, 0);
    EXPECT_EQ(Toggles(), 2);
    EXPECT_EQ(ShownOn("LabIntr").back(), "Kryt");

    // Input gone, no cause: the box hides.
    sim::SetInputs(link.sim, '0', 0);
    LastPollTime = 0;
    IntTimerTimer(true);
    EXPECT_EQ(ShownOn("GrBoxIntrs").back(), "");
    EXPECT_EQ(Toggles(), 2);
}

TEST_F(SupervisionTickTest, InputPassRunsOncePerDetectPeriodButtonsEveryTick) {
    RamOk = false;
    Glob.InputRunRef = 1;
    Glob.InRunRefAdr = 0;
    Glob.InRunRefNum = 5;
    Glob.InputLevelMaskIp1 = kDoor | (1u << 5);  // the button is active high and not pressed
    SetButtonState(MachineButton::Reference, true);
    IntTimerTimer(true);
    EXPECT_EQ(Toggles(), 1);
    const size_t afterPass = link.sim.Received().size();

    // Within the period: the button is read, the lock and the inputs are not.
    Glob.IntTimerDetect = 1000000;
    LastPollTime = GetTickCount64ms();
    link.sim.ClearLog();
    IntTimerTimer(true);
    EXPECT_EQ(Toggles(), 1);
    const size_t buttonOnly = link.sim.Received().size();
    EXPECT_GT(buttonOnly, 0u);
    EXPECT_LT(buttonOnly, afterPass);

    // The period over: the pass again.
    Glob.IntTimerDetect = 100;
    LastPollTime = 0;
    IntTimerTimer(true);
    EXPECT_EQ(Toggles(), 2);
}

TEST_F(SupervisionTickTest, NoLinkShowsCauseOneAndReadsNothing) {
    LinkOpen = false;
    ButtonPollBusy = true;
    IntTimerTimer(true);
    EXPECT_EQ(LockCauseShown, 1);
    EXPECT_EQ(ShownOn("LabIntr").back(), "Komunikace");
    EXPECT_FALSE(ButtonPollBusy);
    EXPECT_TRUE(link.sim.Received().empty());
    LinkOpen = true;
}

TEST_F(SupervisionTickTest, NotIdleStandsStill) {
    UiMode = UiJog;
    IntTimerTimer(true);
    EXPECT_TRUE(link.sim.Received().empty());
    EXPECT_EQ(ShownOn("TMainForm.IntTimer"), (std::vector<std::string>{"0", "1"}));
    UiMode = UiIdle;
}

}  // namespace
}  // namespace tolvex::test
