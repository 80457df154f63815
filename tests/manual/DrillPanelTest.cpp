#include "manual/DrillPanel.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "manual/DrillCycles.h"
#include "manual/JogPad.h"
#include "manual/ManualLink.h"
#include "comm/link/ComSlots.h"
#include "machine/MonitorHooks.h"
#include "machine/monitors/PositionMonitor.h"
#include "tools/SpindleTool.h"
#include "unitsim/MachineScales.h"
#include "unitsim/ScaleDevice.h"
#include "support/LogLines.h"
#include "support/ScalesOnCom3.h"

namespace tolvex {
namespace {

// The drilling panel opened from the hub with the machine at X 10, Y 20, Z -1.
class DrillPanelTest : public test::ManualLinkTest {
protected:
    void SetUp() override {
        ManualLinkTest::SetUp();
        Glob.DefaultRPM = 6000;
        Glob.DefaultPosuv = 2.5L;
        Glob.DefaultPrejezdNadMat = 2;
        Glob.DefaultPrejezdNadUpin = 5;
        StartAt({1000, 2000, -200, 0});
        DrillPanelOpen();
    }
    void TearDown() override {
        DrillPanel = TDrillPanel{};
        DrillView = TDrillView{};
        DrillParamView = TDrillParamView{};
        DrillParams = RDrillParam{};
        ManualLinkTest::TearDown();
    }
    // The parameter dialog answers `result` after the operator typed `edits`
    // (in the dialog's edit order; empty entries keep what the dialog shows).
    void Dialog(int result, std::array<std::string, DrillEditCount> edits = {}) {
        op.onAsk = [edits, result](const Question& q) {
            if (q.dialog != DrillParamDialogName) return;
            DrillParamOpen();
            for (size_t i = 0; i < edits.size(); ++i)
                if (!edits[i].empty()) DrillParamView.edits[i] = edits[i];
            if (result == MrOk) DrillParamOk();
            else DrillParamCancel();
        };
        op.Then(result, "", DrillParamDialogName);
    }
};

// Cycle 1 with every field valid: chosen, Start enabled, the status line.
TEST_F(DrillPanelTest, ValidChoiceSelectsTheCycle) {
    Dialog(MrOk, {"", "", "", "", "12"});
    ChooseDrillCycle(1);
    EXPECT_EQ(DrillParams.CycleType, 1);
    EXPECT_TRUE(DrillView.startEnabled);
    EXPECT_TRUE(DrillPanel.DrillReady);
    EXPECT_EQ(DrillView.pressedCycle, 1);
    EXPECT_EQ(DrillView.statusLine, (std::array<std::string, 4>{"Otáčky: 6000(ot/min)", "Posuv:2.5(mm/s)",
                                                                "Hloubka: 12.0(mm)", "Skončit na: Výška výjezdu"}));
    EXPECT_TRUE(test::Logged("Usr:Sel. Type1"));
    EXPECT_TRUE(test::Logged("Usr:Set drill1 End"));
    EXPECT_TRUE(op.Done());
}

// A field that does not read, or an increment of 0 for the pecks: the
// error box, no cycle, Start disabled, DrillReady cleared, and the values
// entered before stay for the next opening.
TEST_F(DrillPanelTest, RefusedChoiceLeavesNoCycle) {
    Dialog(MrOk, {"", "", "", "", "12"});
    ChooseDrillCycle(1);
    struct Case {
        const char* name;
        std::array<std::string, DrillEditCount> edits;
    };
    for (const Case& c : {Case{"depth", {"", "", "1", "2", "abc"}}, Case{"increment", {"", "", "1", "0", "10"}},
                          Case{"negative", {"", "-3", "1", "2", "10"}}}) {
        SCOPED_TRACE(c.name);
        Dialog(MrOk, c.edits);
        op.Then(MrOk, "", MsgDialogName);
        ChooseDrillCycle(3);
        EXPECT_EQ(DrillParams.CycleType, 0);
        EXPECT_FALSE(DrillView.startEnabled);
        EXPECT_FALSE(DrillPanel.DrillReady);
        EXPECT_EQ(DrillView.statusLine[0], "----");
        EXPECT_EQ(DrillParams.FinalDepth, 12);
        EnableDrillPanel();
        EXPECT_FALSE(DrillView.startEnabled);
        EXPECT_TRUE(op.Done());
    }
    DrillParamOpen();
    EXPECT_EQ(DrillParamView.edits[DrillEditDepth], "12.000");
}

// Cycle 2 after cycle 3 takes no first depth and increment; Cancel leaves
// no cycle.
TEST_F(DrillPanelTest, SinglePassDropsThePecksAndCancelClears) {
    Dialog(MrOk, {"", "", "1", "2", "10"});
    ChooseDrillCycle(3);
    EXPECT_EQ(DrillParams.DepthIncrement, 2);
    Dialog(MrOk);
    ChooseDrillCycle(2);
    EXPECT_EQ(DrillParams.CycleType, 2);
    EXPECT_EQ(DrillParams.FirstDepth, 0);
    EXPECT_EQ(DrillParams.DepthIncrement, 0);
    Dialog(MrCancel);
    ChooseDrillCycle(2);
    EXPECT_EQ(DrillParams.CycleType, 0);
    EXPECT_FALSE(DrillView.startEnabled);
    EXPECT_FALSE(DrillPanel.DrillReady);
}

// Shift+Z: -3 goes there at rapid, 5 stops at the top, a word moves nothing
// and leaves the panel enabled; the letter turns lime.
TEST_F(DrillPanelTest, KeyboardGoToStaysInTheTravel) {
    op.Then(MrOk, "-3", SetDialogName).Then(MrOk, "5", SetDialogName).Then(MrOk, "abc", SetDialogName);
    DrillKeyDown(JogKeyZ, true);
    EXPECT_EQ(SimPosition().Z, -600);
    EXPECT_TRUE(test::Logged("Usr:SetPosZ=-3.0"));
    EXPECT_EQ(DrillView.letterColour[2], 1);
    DrillKeyDown(JogKeyZ, true);
    EXPECT_EQ(SimPosition().Z, 0);
    DrillKeyDown(JogKeyZ, true);
    EXPECT_EQ(SimPosition().Z, 0);
    EXPECT_EQ(test::SysLinesWith("Usr:SetPosZ=").size(), 2u);
    EXPECT_TRUE(DrillView.controlsEnabled);
    EXPECT_TRUE(op.Done());
}

// The drilling panel with the position monitor's scales on COM3, the
// scales following the simulated machine.
class DrillPanelScaleTest : public DrillPanelTest {
protected:
    void SetUp() override {
        DrillPanelTest::SetUp();
        TRMonitor& m = Glob.Pmon;
        test::UseScalesOnCom3(m);
        m.ScaleType = 1;
        InstallMonitors();
        device = std::make_unique<sim::ScaleDevice>(1);
        clock.StandOn([this] { return device->Settled(); });
        dir.Write("ComPorts.ini", "COM3=" + device->Path() + "\n");
        sim::ScalesFollowAxes(*device, link.sim, '0', {100, 100, 200, 10});
        m.Use = 1;
        PmonStart();
        ScaleTarget = CurPosMm;
    }
    void TearDown() override {
        clock.RunFree();
        InstallMonitorHooks({});
        CloseComPort3();
        PmonActive = false;
        ScaleTarget = ScalePosMm = AxisPos4{};
        device.reset();
        DrillPanelTest::TearDown();
    }
    std::unique_ptr<sim::ScaleDevice> device;
};

// Shift+Z with the monitor: the typed Z is the machine's own, and the
// measuring column gets it less the tool's correction, as its other
// writers keep it.
TEST_F(DrillPanelScaleTest, KeyboardGoToKeepsTheMeasuringColumnLessTheCorrection) {
    ASSERT_TRUE(PmonActive);
    SpindleTool.ToolLengthCorr = 3;
    op.Then(MrOk, "-5", SetDialogName);
    DrillKeyDown(JogKeyZ, true);
    EXPECT_EQ(SimPosition().Z, -1000);
    EXPECT_NEAR(static_cast<double>(ScaleTarget.Z), -5, 1e-9);
    EXPECT_EQ(RefDialogView.merLabels[2], FormatFixed4(-8));
    EXPECT_TRUE(op.Done());
    SpindleTool.ToolLengthCorr = 0;
}

// One move per key press; Space while nothing moves does nothing.
TEST_F(DrillPanelTest, HeldKeyMovesOnce) {
    DrillKeyDown(JogKeyRight, false);
    DrillKeyDown(JogKeyRight, false);
    EXPECT_EQ(SimPosition().X, 1100);
    DrillKeyUp();
    DrillKeyDown(JogKeyRight, false);
    EXPECT_EQ(SimPosition().X, 1200);
    EXPECT_TRUE(test::Logged("Usr:+X (key)"));
    DrillKeyDown(JogKeySpace, false);
    EXPECT_FALSE(MoveStopped);
}

// A button released before its deferred move started: a step is still
// made, a continuous move is not started.
TEST_F(DrillPanelTest, AButtonReleasedBeforeItsMoveStartedRunsNoContinuousMove) {
    for (const int step : {4, 5}) {  // 10 mm, continuous
        SCOPED_TRACE(step);
        StartAt({1000, 2000, -200, 0});
        DrillSelectStep(step);
        DrillButtonDown(0);
        DrillButtonUp();
        DrillButtonTimer();
        EXPECT_EQ(SimPosition().X, step == 4 ? 1000 + 10 * 100 : 1000);
        EXPECT_FALSE(MoveRunning);
    }
}

// Start with no cycle runs nothing and enables the panel again; the axis
// letters turn red.
TEST_F(DrillPanelTest, StartWithoutACycle) {
    DrillView.startEnabled = true;
    DrillStart();
    EXPECT_TRUE(Blocks().empty());
    EXPECT_TRUE(DrillView.controlsEnabled);
    EXPECT_FALSE(DrillView.startEnabled);
    EXPECT_EQ(DrillView.letterColour, (std::array<int, 4>{2, 2, 2, 2}));
    EXPECT_TRUE(test::Logged("Usr:Drill Start"));
    EXPECT_TRUE(test::Logged("Usr:Drill End"));
    EXPECT_FALSE(test::LoggedWith("DrillCycle"));
}

}  // namespace
}  // namespace tolvex
