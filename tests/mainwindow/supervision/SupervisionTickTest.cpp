#include "mainwindow/supervision/SupervisionTick.h"

#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/AppState.h"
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
    EXPECT_TRUE(link.sim.Received().empty());
    EXPECT_EQ(ShownOn("TMainForm.IntTimer"), (std::vector<std::string>{"0", "1"}));
    EXPECT_FALSE(test::Logged("Usr:CycleStart Start"));
    EXPECT_TRUE(ShownOn("GrBoxIntrs").empty());

    // With CtrlMinWin the unfocused window polls as a focused one.
    sim::SetInputs(link.sim, '0', 0);
    Glob.CtrlMinWin = 1;
    IntTimerTimer(false);
    EXPECT_FALSE(link.sim.Received().empty());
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
