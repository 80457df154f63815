#include "mainwindow/supervision/HardwareButtons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/MessageBox.h"
#include "mainwindow/common/MsgUserButtons.h"
#include "comm/link/LinkState.h"
#include "comm/SimLink.h"
#include "base/MsgTable.h"
#include "machine/MachineFlags.h"
#include "machine/io/MachineButtons.h"
#include "platform/Folders.h"
#include "machine/PlcSeam.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "base/Operator.h"
#include "unitsim/IoCommands.h"
#include "unitsim/Machine.h"
#include "unitsim/NoisyInputs.h"

namespace tolvex {
namespace {

constexpr uint16_t kButton = 1u << 5;  // input 5 of Ip1, active high

// Buttons on input 5 of the simulated Ip1; the window's steps and the PLC
// events that ran are recorded.
class HardwareButtonsTest : public testing::Test {
protected:
    void SetUp() override {
        sim::BuildMachine(link.sim, sim::MachineSpec{});
        ASSERT_TRUE(link.OpenOver("tcp"));
        LinkOpen = true;
        Glob.InputLevelMaskIp1 = kButton;
        Glob.ErrorSleep = 0;
        CreateFolder(link.dir.File("Logs"));  // homing keeps its communication log there
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(500);
        InstallPlcEventRunner([this](int event) {
            events.push_back(event);
            if (event > 228) enabledDuringEvent = UsrPlcBtnEnabled(1);
            return true;
        });
        SetButtonState(UserPlcButton(1), true);
    }
    void TearDown() override { InstallPlcEventRunner(nullptr); }

    // Held for the poll's first readings, released for the later ones, so
    // the poll sees the press and waits for the release however slow it runs.
    void PressAndRelease() { sim::NoisyInputs(link.sim, '0', {kButton, kButton, 0}); }
    std::vector<std::string> Steps() const {
        std::vector<std::string> out;
        for (const auto& s : op.shown)
            if (s.target.rfind("TMainForm.", 0) == 0) out.push_back(s.target + "=" + s.text);
        return out;
    }

    test::SimLink link;
    test::ScriptedOperator op;
    OperatorScope scope{op};
    std::vector<int> events;
    bool enabledDuringEvent = true;
};

TEST_F(HardwareButtonsTest, UserButtonRunsItsEventOnRelease) {
    Glob.InputUsrPlc[1] = 1;
    Glob.InUsrPlcNum[1] = 5;
    Glob.InUsrPlcAdr[1] = 0;
    Glob.InUsrPlcEvent[1] = 3;

    PollHardwareButtons();  // not pressed
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Steps().empty());

    PressAndRelease();
    PollHardwareButtons();
    // The press saves and darkens the buttons (the button's lamp off, 135);
    // the release restores them (on, 134), takes the button off while its
    // event runs and lights it again.
    EXPECT_EQ(events, (std::vector<int>{135, 134, 135, 231, 134}));
    EXPECT_FALSE(enabledDuringEvent);
    EXPECT_TRUE(UsrPlcBtnEnabled(1));
    const std::vector<std::string> expected = {"TMainForm.IntTimer=0", "TMainForm.IntTimer=1"};
    EXPECT_EQ(Steps(), expected);
    EXPECT_FALSE(ButtonPollBusy);
}

// A unit that stops answering while the button is held: the poll ends with
// the timer stopped and the control buttons disabled, and no event runs.
TEST_F(HardwareButtonsTest, LinkFailureWhileHeldLeavesTheTimerStopped) {
    Glob.InputUsrPlc[1] = 1;
    Glob.InUsrPlcNum[1] = 5;
    Glob.InUsrPlcAdr[1] = 0;
    Glob.InUsrPlcEvent[1] = 3;
    sim::SetInputs(link.sim, '0', kButton);
    // The press is read; then the unit refuses every further read.
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("I1", [n = 0](sim::Unit&, const std::string&) mutable {
            return ++n == 1 ? sim::Reply::Ok("20") : sim::Reply::Error(3);
        });
    });
    op.Then(MrOk, {}, "TTolvMsgDialog");  // the link's final failure

    PollUserPlcButton(1);

    EXPECT_TRUE(Halted);
    EXPECT_EQ(events, std::vector<int>{135}) << "only the buttons' darkening, no user event";
    EXPECT_FALSE(UsrPlcBtnEnabled(1)) << "the control buttons stay disabled";
    const std::vector<std::string> expected = {"TMainForm.IntTimer=0"};
    EXPECT_EQ(Steps(), expected);
    EXPECT_FALSE(ButtonPollBusy);
}

TEST_F(HardwareButtonsTest, HomeButtonOnAnAbsentUnitIsSwitchedOffAndReportedOnce) {
    Glob.InputRunRef = 1;
    Glob.InRunRefAdr = 3;  // DIO1, not fitted
    Glob.DIo1Adr = 'N';
    op.Then(MrOk, {}, "TTolvMsgDialog");
    PollHardwareButtons();
    PollHardwareButtons();
    EXPECT_EQ(Glob.InputRunRef, 0);
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), std::vector<std::string>{Msg(240)});
    EXPECT_TRUE(test::Logged("Err:No unit for btn Home machine"));
    EXPECT_TRUE(op.Done());
}

// The Home button homes the machine after its release; the machine counts as
// homed only when the homing succeeded.
TEST_F(HardwareButtonsTest, HomeButtonHomesOnRelease) {
    Glob.InputRunRef = 1;
    Glob.InRunRefAdr = 0;
    Glob.InRunRefNum = 5;
    Glob.InputStop = 1;
    SetButtonState(MachineButton::Reference, true);
    PressAndRelease();
    PollHardwareButtons();
    EXPECT_TRUE(test::Logged("Sys:Machine ref. Start"));
    EXPECT_EQ(MachineHomed, test::Logged("Sys:Machine ref. End"));
    const std::vector<std::string> steps = Steps();
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[0], "TMainForm.IntTimer=0");
    EXPECT_EQ(steps.back(), "TMainForm.IntTimer=1");
    // The buttons go dark with the reference's lamp (133), the stop button
    // lights for the homing (124) and goes dark again with the restore (125),
    // which lights the reference button as it was (132).
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0], 133);
    EXPECT_EQ(events[1], 124);
    EXPECT_EQ(events[events.size() - 2], 125);
    EXPECT_EQ(events.back(), 132);
    EXPECT_TRUE(ButtonState(MachineButton::Reference));
    EXPECT_FALSE(ButtonState(MachineButton::Stop));
}

// Cycle start runs the machining start on the release; a start refused by
// the machine lock (no job, not homed) still leaves the timer running.
TEST_F(HardwareButtonsTest, CycleStartStartsMachiningAndTheTimerRunsAgain) {
    Glob.InputStart = 1;
    Glob.InStartAdr = 0;
    Glob.InStartNum = 5;
    PressAndRelease();
    op.Then(MrOk, {}, "TTolvMsgDialog");  // the lock's refusal
    op.Then(MrOk, {}, "TTolvMsgDialog");  // the cycle's "stroj blokován"
    PollHardwareButtons();
    EXPECT_TRUE(test::Logged("Usr:CycleStart Start"));
    EXPECT_TRUE(test::Logged("Err:Machine lock"));
    EXPECT_TRUE(test::Logged("Usr:CycleStart End"));
    const std::vector<std::string> steps = Steps();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), "TMainForm.IntTimer=0");
    EXPECT_EQ(steps.back(), "TMainForm.IntTimer=1");
}

// While one poll reads a unit or waits, another does nothing at all.
TEST_F(HardwareButtonsTest, BusyPollerKeepsTheOthersOut) {
    Glob.InputStart = 1;
    Glob.InStartAdr = 0;
    Glob.InStartNum = 5;
    sim::SetInputs(link.sim, '0', kButton);
    link.sim.ClearLog();
    ButtonPollBusy = true;
    PollHardwareButtons();
    PollUserPlcButton(1);
    EXPECT_TRUE(link.sim.Received().empty());
    EXPECT_TRUE(Steps().empty());
    ButtonPollBusy = false;
}

}  // namespace
}  // namespace tolvex
