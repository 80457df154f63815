#include "base/runstate/ProbeRunState.h"
#include "manual/JogPanel.h"

#include <gtest/gtest.h>

#include "base/Numbers.h"
#include "config/AxisAType.h"
#include "base/TextHelpers.h"
#include "dialogs/EntryDialogs.h"
#include "machine/MachineFlags.h"
#include "machine/OutputStates.h"
#include "manual/ManualLink.h"
#include "tools/SpindleTool.h"
#include "unitsim/MoveCommands.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

// The jog panel opened from the reference-point dialog at 20 mm/s, the
// machine at X 10, Y 20, Z -1.
class JogPanelTest : public test::ManualLinkTest {
protected:
    void SetUp() override {
        ManualLinkTest::SetUp();
        RefDlg.RefDlgFeed = 20;
        RefDlg.feedSlider = 400;
        StartAt({1000, 2000, -200, 0});
        UiMode = UiJog;
        JogPanelOpen();
    }
};

// One move per press: the key's repeats start nothing until it is released.
TEST_F(JogPanelTest, HeldKeyWithAStepMovesOnce) {
    EXPECT_EQ(JogPanel.JogStepMm, 1);
    EXPECT_EQ(JogPanel.JogFeed, 20);
    JogKeyDown(JogKeyRight, false, false);
    JogKeyDown(JogKeyRight, false, false);
    JogKeyDown(JogKeyRight, false, false);
    EXPECT_EQ(SimPosition().X, 1100);
    JogKeyUp();
    JogKeyDown(JogKeyRight, false, false);
    EXPECT_EQ(SimPosition().X, 1200);
    EXPECT_TRUE(test::Logged("Usr:+X (key)"));
    EXPECT_EQ(Trim(RefDialogView.merLabels[0]), "12.0000");
}

// Continuous: the release halts the move before the travel's end; the
// axis stands when the handler returns.
TEST_F(JogPanelTest, ReleaseHaltsAContinuousMove) {
    for (const bool button : {false, true}) {
        SCOPED_TRACE(button ? "button" : "key");
        StartAt({1000, 2000, -200, 0});
        JogSelectStep(5);
        // Released once the unit runs the block.
        bool released = false;
        op.onProcessMessages = [this, &released, button] {
            if (released || sim::MovesOf(link.sim, '0').buffer.empty()) return;
            released = true;
            button ? JogButtonUp() : JogKeyUp();
        };
        if (button) {
            JogButtonDown(0);
            JogButtonTimer();
        } else {
            JogKeyDown(JogKeyRight, false, false);
        }
        op.onProcessMessages = nullptr;
        const int64_t x = SimPosition().X;
        EXPECT_TRUE(released);
        EXPECT_GT(x, 1000);
        EXPECT_LT(x, 5000);
        EXPECT_FALSE(MoveRunning);
        JogKeyUp();
    }
}

// The link gives up on the unit during a continuous move (a run of garbled
// answers, as many as the exchange tries and a few more): the axis is
// stopped there. The move has ended for the panel, so neither the release
// nor the stop button could stop an axis left running to the travel's end.
TEST_F(JogPanelTest, LinkFailureInAContinuousMoveStopsTheAxis) {
    for (const int garbled : {4, 6}) {
        SCOPED_TRACE(garbled);
        ResetIp1();
        Halted = false;
        StartAt({1000, 2000, -200, 0});
        JogSelectStep(5);
        bool failing = false;
        op.onProcessMessages = [&] {
            if (failing || sim::MovesOf(link.sim, '0').buffer.empty()) return;
            failing = true;
            for (int i = 0; i < garbled; ++i) link.sim.Inject(sim::Fault::Garble);
        };

        JogKeyDown(JogKeyRight, false, false);

        op.onProcessMessages = nullptr;
        ASSERT_TRUE(failing);
        link.sim.ClearFaults();
        Halted = false;
        EXPECT_FALSE(MoveRunning);
        // The panel and the reference-point dialog's column show where the
        // axis stopped, not where an earlier reading had it.
        EXPECT_EQ(std::llround(CurPosMm.X * 100), SimPosition().X);
        EXPECT_EQ(Trim(RefDialogView.merLabels[0]), Trim(FormatFixed4(SimPosition().X / 100.0L)));
        JogKeyUp();
        JogStopDown();
        const int64_t x = SimPosition().X;
        clock.SleepMs(5000);
        ReadPositionIp1();
        EXPECT_EQ(SimPosition().X, x) << "the axis still moved";
        EXPECT_LT(SimPosition().X, 5000);
    }
}

// A button released before its deferred move started (a quick tap, or a
// release that came in while the program was busy): a step is still made,
// a continuous move is not started at all, so the axis does not run to the
// travel's end with no button held.
TEST_F(JogPanelTest, AButtonReleasedBeforeItsMoveStartedRunsNoContinuousMove) {
    for (const int step : {4, 5}) {  // 10 mm, continuous
        SCOPED_TRACE(step);
        StartAt({1000, 2000, -200, 0});
        JogSelectStep(step);
        JogButtonDown(0);
        JogButtonUp();
        JogButtonTimer();
        EXPECT_EQ(SimPosition().X, step == 4 ? 1000 + 10 * 100 : 1000);
        EXPECT_FALSE(MoveRunning);
    }
}

// A typed target leaves no travel: -5 in MCS is 0, 500 the limit 50.
TEST_F(JogPanelTest, TypedTargetStaysInTheTravel) {
    op.Then(MrOk, "-5", SetDialogName).Then(MrOk, "500", SetDialogName);
    JogGoTo(0);
    EXPECT_EQ(SimPosition().X, 0);
    EXPECT_EQ(Trim(RefDialogView.merLabels[0]), "0.0000");
    JogGoTo(1);
    EXPECT_EQ(SimPosition().Y, 4000);
    EXPECT_TRUE(test::Logged("Sys:MoveTo X=0.000 Feed=20.000"));
    EXPECT_TRUE(op.Done());
}

// On a unit without A a click on the A value does nothing at all: no
// keypad, no move, no log line; the other axes still ask.
TEST_F(JogPanelTest, TypedAOnAUnitWithoutAIsNothing) {
    Glob.AxisAType = AxisANone;  // a unit without A
    JogGoTo(3);
    EXPECT_TRUE(op.questions.empty());
    EXPECT_FALSE(test::Logged("Usr:JogPos EditA Start"));
    EXPECT_TRUE(test::SysLinesWith("JogPos EditA").empty());
    op.Then(MrCancel, "", SetDialogName);
    JogGoTo(2);
    EXPECT_TRUE(test::Logged("Usr:JogPos EditZ Start"));
    EXPECT_TRUE(test::Logged("Usr:JogPos EditZ End"));
    EXPECT_TRUE(op.Done());
}

// The feed keypad in mm/min: 600 is 10 mm/s; more than the rapid feed is it.
TEST_F(JogPanelTest, FeedKeypad) {
    Glob.FeedUnitmmpm = 1;
    op.Then(MrOk, "600", SetDialogName).Then(MrOk, "99999", SetDialogName);
    JogFeedKeypad();
    EXPECT_EQ(JogPanel.JogFeed, 10);
    EXPECT_EQ(JogView.feedText, "600");
    EXPECT_EQ(JogView.feedUnit, "mm/min");
    JogFeedKeypad();
    EXPECT_EQ(JogPanel.JogFeed, Glob.DefaultRychloposuv);
    EXPECT_EQ(JogPanel.feedSlider, 10000);
}

// The spindle does not start at 0 rpm.
TEST_F(JogPanelTest, SpindleAtZeroRpmIsRefused) {
    ToggleJogSpindle();
    EXPECT_TRUE(test::Logged("Err:RPM=0"));
    EXPECT_FALSE(test::Logged("Usr:Spindle ON End"));
    EXPECT_FALSE(JogSpindleOn());
}

// Closing gives the feed back to the reference-point dialog and leaves
// simple probing at type 0.
TEST_F(JogPanelTest, ClosingGivesTheFeedBack) {
    JogFeedSliderChange(2000);
    JogPanelClose();
    EXPECT_EQ(RefDlg.RefDlgFeed, 10);
    EXPECT_EQ(RefDlg.feedSlider, 200);
    EXPECT_EQ(ProbeRun.ProbeType, 0);
}

// The probe switch: with no probe (or another tool) jog keys never touch;
// with the reference tool the switch arms touches.
TEST_F(JogPanelTest, ProbeModeOnlyWithTheSwitch) {
    int touches = 0;
    static int* counter = nullptr;
    counter = &touches;
    InstallJogProbeTouch([](const AxisPos4&, AxisPos4&) {
        ++*counter;
        return false;
    });
    JogPanel.JogProbeMode = true;
    JogPanelClose();
    JogPanelOpen();
    EXPECT_FALSE(JogView.probeEnabled);
    EXPECT_FALSE(JogPanel.JogProbeMode);
    EXPECT_EQ(ProbeRun.ProbeType, -1);
    JogKeyDown(JogKeyRight, false, false);
    JogKeyUp();
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(SimPosition().X, 1100);
    Glob.ProbeUse = 1;
    Glob.ReferenceToolNum = 1;
    SpindleTool.AktTool = 1;
    JogPanelClose();
    JogPanelOpen();
    EXPECT_TRUE(JogView.probeEnabled);
    JogProbeSwitch();
    EXPECT_TRUE(JogPanel.JogProbeMode);
    JogKeyDown(JogKeyRight, false, false);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(SimPosition().X, 1100);
}

}  // namespace
}  // namespace tolvex
