#include "manual/MpgPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "base/TextHelpers.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "config/records/OutputSettings.h"
#include "machine/MachineFlags.h"
#include "machine/MachineLink.h"
#include "machine/SpindleLink.h"
#include "machine/io/IpOutputs.h"
#include "machine/OutputStates.h"
#include "machine/moves/PositionReadback.h"
#include "machine/sequences/HandWheelMode.h"
#include "machine/sequences/HandWheelPanel.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/sequences/RefDialogPositions.h"
#include "manual/RefPointDialog.h"
#include "support/LogLines.h"
#include "tools/SpindleTool.h"
#include "unitsim/HandWheel.h"
#include "machine/io/UnitCapabilities.h"

namespace tolvex::test {
namespace {

using Wheel = sim::HandWheelState;

// The hand-wheel panel over the real mode: what the mode shows reaches the
// panel as the form hands it over, in the order shown.
class MpgPanelTest : public MachineLinkTest {
protected:
    void SetUp() override {
        MachineLinkTest::SetUp();
        Glob.StepsPerMmIp1 = {400, 400, 400, 400};
        Glob.RVreteno[0].MaxOtacky = 24000;
        Glob.MpgStepMul = 1;
        Glob.MpgOffTime = 1000;
        Glob.UseMpg = 1;
        ShowMachineCoords = true;
        MpgPanelTimerRunning = false;
        MpgView = TMpgView{};
        ASSERT_EQ(SendCommand("0EUW4C,500"), 0);
        link.sim.ClearLog();
    }
    void TearDown() override {
        RefDialogView = TRefDialogView{};
        RefDlg = TRefPointDialog{};
        MpgView = TMpgView{};
        MpgPanelTimerRunning = false;
        MpgPendingCommands.clear();
        ShowMachineCoords = false;
        op.onProcessMessages = nullptr;
        InstallSpindleService({});
        MachineLinkTest::TearDown();
    }
    // `script` sees the pendant whenever the mode lets messages through and
    // returns true to close the panel; 20 s of the units' clock closes it
    // and fails.
    std::function<void()> Driver(const std::function<bool(const Wheel&)>& script) {
        return [this, script] {
            for (; handed_ < op.shown.size(); ++handed_) MpgPanelShow(op.displayed[handed_].what, op.displayed[handed_].text);
            if (UiMode != UiHandWheel) return;
            const Wheel w = sim::StateOf(link.sim, '0').wheel;
            if (started_ < 0) started_ = w.nowMs;
            if (w.nowMs - started_ > 20000) {
                ADD_FAILURE() << "the hand-wheel mode did not end";
                MpgPanelClose();
            } else if (w.mode && script(w)) {
                MpgPanelClose();
            }
        };
    }
    std::vector<std::string> ReceivedOf(std::initializer_list<const char*> prefixes) {
        std::vector<std::string> out;
        for (const std::string& line : link.sim.Received())
            for (const char* p : prefixes)
                if (line.rfind(p, 0) == 0) out.push_back(line);
        return out;
    }
    size_t handed_ = 0;
    long double started_ = -1;
};

// The panel opens in machine coordinates, and its position labels say so,
// whichever display a panel before it left (at start-up none is set): a
// work position under the caption "MCS" reads as the wrong place.
TEST_F(MpgPanelTest, TheOpeningShowsMachinePositionsUnderItsCaption) {
    ShowMachineCoords = false;
    Glob.RefBodGlob = {10, 10, -20, 0};
    CurPosMm = {12.5, 30, -8, 0};
    MpgPanelOpen();
    EXPECT_EQ(MpgView.coordCaption, "MCS");
    EXPECT_FALSE(MpgView.workColours);
    EXPECT_EQ(MpgView.positions, (std::array<std::string, 4>{"12.500", "30.000", "-8.000", "0.000"}));
    MpgPanelClose();
}

// STOP with a running speed-unit spindle and the coolant on: the panel
// blinks, its switches go dead, and the speed stop and then the output word
// reach the units with the pendant's next reports; the next other report
// ends the alarm.
TEST_F(MpgPanelTest, StopKeySendsTheSpeedStopThenTheOutputWord) {
    WireSpindle(link.sim);
    Glob.RVreteno[0].MaxOtacky = 24000;
    UnitFeatures.SpindleFreqOutput = 1;
    OutputStates.SpindleOn = 1;
    OutputStates.CoolantOn[0] = 1;
    OutputByteIp1 = 0xFA;  // spindle and coolant on
    int phase = 0;
    op.onProcessMessages = Driver([&](const Wheel&) {
        if (phase == 0) {
            sim::PressWheelStop(link.sim, '0');
            phase = 1;
        } else if (phase == 1 && MpgView.stopLed) {
            EXPECT_FALSE(MpgView.switchesEnabled);
            EXPECT_FALSE(MpgView.spindleOn);
            EXPECT_FALSE(MpgView.coolantOn);
            sim::TurnWheel(link.sim, '0', 'X', 40);
            phase = 2;
        }
        return phase == 2 && !MpgView.stopLed && MpgPendingCommands.empty();
    });
    UiMode = UiHandWheel;
    MpgMode();
    const std::vector<std::string> sent = ReceivedOf({"!3V", "!0O0,"});
    ASSERT_GE(sent.size(), 2u) << ::testing::PrintToString(link.sim.Received());
    EXPECT_EQ(sent[0], "!3V0");
    EXPECT_EQ(sent[1], "!0O0,FF");
    EXPECT_TRUE(Logged("Usr:MpgStopBtn Start"));
    EXPECT_TRUE(Logged("Usr:MpgStopBtn End"));
    EXPECT_FALSE(MpgPanelTimerRunning);
    EXPECT_TRUE(MpgView.switchesEnabled);
}

// The spindle switch queues its command for the loop: the output word, or
// the speed unit's start in thousandths of the top speed.
TEST_F(MpgPanelTest, SpindleSwitchQueuesItsCommand) {
    OutputByteIp1 = 0xFF;
    MpgSpindleSwitch();
    EXPECT_EQ(MpgPendingCommands, (std::deque<std::string>{"0O0,FE"}));
    EXPECT_TRUE(OutputStates.SpindleOn);
    MpgSpindleSwitch();
    EXPECT_EQ(MpgPendingCommands.back(), "0O0,FF");
    MpgPendingCommands.clear();
    UnitFeatures.SpindleFreqOutput = 1;
    Glob.FrekvAdr = '4';
    MpgView.spindleSpeed = "6000";
    MpgSpindleSwitch();
    MpgSpindleSwitch();
    EXPECT_EQ(MpgPendingCommands, (std::deque<std::string>{"4V250", "4V0"}));
    EXPECT_TRUE(Logged("Usr:MpgSpindle ON"));
    EXPECT_TRUE(Logged("Usr:MpgSpindle OFF"));
}

// From the hub: the wheel moves X, the panel closes, and the measuring
// column takes X, Y and Z less the tool's correction. Without a hand
// wheel, or away from the column's point, nothing opens.
TEST_F(MpgPanelTest, HubRunsTheModeAndTakesThePosition) {
    SpindleTool.ToolLengthCorr = 2;
    Glob.Limit[0] = {300, 300, -100, 360};
    ReadPositionIp1();
    RefDialogView.merLabels = {"0.0000", "0.0000", "-2.0000", "0.0000"};
    RefDlg.SelColumn = 2;
    RefDlg.MeasuringActive = true;
    Glob.UseMpg = 0;
    OpenMpgPanel();
    EXPECT_TRUE(Logged("Err:MPG panel FAILED")) << ::testing::PrintToString(test::SysLines());
    EXPECT_FALSE(Logged("Usr:MPG panel Start"));
    Glob.UseMpg = 1;
    int phase = 0;
    std::string zWhileRunning;
    op.onProcessMessages = Driver([&](const Wheel&) {
        if (phase == 0) {
            sim::TurnWheel(link.sim, '0', 'X', 4000);
            phase = 1;
        }
        zWhileRunning = Trim(RefDialogView.merLabels[2]);
        const std::vector<std::string> x = op.TextsOn(Display::MpgPositionX);
        return !x.empty() && x.back() == "10.000";
    });
    OpenMpgPanel();
    EXPECT_EQ(zWhileRunning, "-2.0000") << "the mode writes Z less the correction too";
    EXPECT_TRUE(Logged("Usr:MPG panel Start")) << ::testing::PrintToString(test::SysLines());
    EXPECT_TRUE(Logged("Usr:MPG panel End"));
    EXPECT_TRUE(Logged("Sys:MpgDg Open"));
    EXPECT_EQ(UiMode, UiRefPointDialog);
    EXPECT_EQ(Trim(RefDialogView.merLabels[0]), "10.0000");
    EXPECT_EQ(Trim(RefDialogView.merLabels[2]), "-2.0000");
    EXPECT_FALSE(MoveRunning);
    EXPECT_FALSE(sim::StateOf(link.sim, '0').wheel.mode);
}

}  // namespace
}  // namespace tolvex::test
