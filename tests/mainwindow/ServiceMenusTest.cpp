#include "tools/SpindleTool.h"
#include "mainwindow/ServiceMenus.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/AppState.h"
#include "base/Log.h"
#include "config/Glob.h"
#include "config/records/StaticCorrections.h"
#include "dialogs/MessageBox.h"
#include "job/ViewMenuChecks.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "base/Operator.h"
#include "mainwindow/jobfiles/CycleCounter.h"
#include "mainwindow/view/ViewCamera.h"
#include "mainwindow/window/RefPointCommands.h"
#include "job/program/LoadedJob.h"
#include "job/ViewState.h"
#include "base/runstate/MagazineState.h"
#include "machine/MachineFlags.h"
#include "tools/ToolMagFile.h"
#include "tools/ToolMagStatus.h"
#include "tools/ToolStartSeam.h"

namespace tolvex {
namespace {

// No service key wired (the key allows), the PLC events recorded and
// failing on demand, the dialogs installed by the test.
class ServiceMenusTest : public testing::Test {
protected:
    void SetUp() override {
        dir_.Write("Logs/.keep", "");
        dir_.Write("Int/.keep", "");
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(200);
        InstallPlcEventRunner([this](int e) {
            events.push_back(e);
            return e != failing;
        });
    }
    void TearDown() override {
        InstallPlcEventRunner({});
        InstallServiceDialogs({});
    }
    std::vector<std::string> Steps(const char* target) const {
        std::vector<std::string> out;
        for (const auto& s : op.shown)
            if (s.target == target) out.push_back(s.text);
        return out;
    }

    test::TempProgDir dir_;
    std::vector<int> events;
    int failing = 0;
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

TEST_F(ServiceMenusTest, MachineSettingsRunTheirEventsByTheDialogsResult) {
    struct Case {
        int result;
        std::vector<int> events;
    };
    const Case cases[] = {{MrYes, {214, 215}}, {MrClosed, {214, 216}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        events.clear();
        op.shown.clear();
        UiMode = UiIdle;
        int dialogMode = -1;
        InstallServiceDialogs({.machineSettings = [&] {
            dialogMode = UiMode;
            UiMode = 7;
            return c.result;
        }});
        VolbaStrojeClick();
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(UiMode, UiIdle) << "the mode the dialog set is put back";
        EXPECT_EQ(Steps("TMainForm.IntTimer"), (std::vector<std::string>{"0", "1"}));
        EXPECT_EQ(Steps("TErrLogDialog.Hide").size(), 1u);
        EXPECT_TRUE(test::Logged("Usr:MachineParam End"));
    }
}

// The extents box after the settings shows the coordinates the operator's
// switch holds: shown in the machine's while the switch said the job's,
// its next press showed the machine's again and seemed to do nothing.
TEST_F(ServiceMenusTest, TheSettingsLeaveTheExtentsInTheSwitchsCoordinates) {
    InstallServiceDialogs({.machineSettings = [] { return MrYes; }});
    for (const bool machine : {false, true}) {
        SCOPED_TRACE(machine ? "machine's" : "job's");
        MinMaxGlobal = machine;
        op.shown.clear();
        VolbaStrojeClick();
        ASSERT_FALSE(Steps("MinMaxView").empty());
        EXPECT_EQ(Steps("MinMaxView").back(), machine ? "1" : "0");
        EXPECT_EQ(MinMaxGlobal, machine);
        // The switch's press then shows the other coordinates.
        SBtnLocGlobClick();
        EXPECT_EQ(Steps("MinMaxView").back(), machine ? "0" : "1");
    }
    MinMaxGlobal = false;
}

TEST_F(ServiceMenusTest, AFailedEventEndsWithErrAndOpensNothing) {
    RPlc.PlcErrStopMach = 1;
    RPlc.PlcCfgName = "Stroj.plc";
    PlcCfgOk = 1;
    RPlc.EventProps.resize(220);
    RPlc.EventNames.resize(220);
    RPlc.EventProps[214].Retry = 1;
    failing = 214;
    bool opened = false;
    InstallServiceDialogs({.machineSettings = [&] {
        opened = true;
        return MrYes;
    }});
    op.Then(static_cast<int>(OutRetryChoice::End), {}, OutRetryDialogName);
    VolbaStrojeClick();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(test::Logged("Usr:MachineParam End (err)"));
    EXPECT_EQ(Steps("TMainForm.IntTimer").back(), "1") << "the supervision runs again";
    EXPECT_TRUE(op.Done());
}

TEST_F(ServiceMenusTest, CorrectionsNeedAToolReleaseInput) {
    bool opened = false;
    InstallServiceDialogs({.corrections = [&] {
        opened = true;
        return MrYes;
    }});
    Glob.InputTClamp = 0;
    CorrectionMNUClick();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(test::Logged("Err:No TClamp Btn"));
    EXPECT_TRUE(test::Logged("Usr:Corrections End (err)"));

    Glob.InputTClamp = 1;
    CorrectionMNUClick();
    EXPECT_TRUE(opened);
    EXPECT_EQ(events.front(), 211);
    EXPECT_EQ(events.back(), 212);
    EXPECT_TRUE(test::Logged("Usr:Corrections End"));
}

// The table edited and confirmed: the spindle tool's correction, which the
// panels and the view use, follows it; a cancelled dialog changes nothing.
TEST_F(ServiceMenusTest, ConfirmedCorrectionsReachTheToolInTheSpindle) {
    Glob.InputTClamp = 1;
    SpindleTool.AktTool = -3;
    for (const int result : {MrNo, MrYes}) {
        SCOPED_TRACE(result);
        SpindleTool.ToolLengthCorr = 1;
        InstallServiceDialogs({.corrections = [&] {
            StaticCorrections[3] = {2.5L, -0.25L};
            return result;
        }});
        CorrectionMNUClick();
        EXPECT_EQ(SpindleTool.ToolLengthCorr, result == MrYes ? 2.25L : 1);
    }
    StaticCorrections = {};
}

// Confirmed corrections are part of the magazine's state at once: the state
// files hold them, so that a start after a power cut takes them back rather
// than the ones before. A cancelled table writes nothing, and neither does a
// running state that is not the magazine's (a start that could not take the
// stored one): the files keep what they hold for the operator to check.
TEST_F(ServiceMenusTest, ConfirmedCorrectionsAreSavedWithTheMagazineState) {
    struct Case {
        const char* name;
        int result;
        bool stateTaken;
        bool written;
    } cases[] = {
        {"cancelled", MrNo, true, false},
        {"state not taken", MrYes, false, false},
        {"confirmed", MrYes, true, true},
    };
    Glob.InputTClamp = 1;
    Glob.AtcTnumAdr.clear();
    Glob.AtcWIndexAdr.clear();
    InstallToolStartServices({.SaveToolMagStatus = [] { SaveToolMagStatus({Halted, HaltRequest}); }});
    struct Restore {
        ~Restore() {
            InstallToolStartServices({});
            StaticCorrections = {};
            ToolMagStateTaken = false;
        }
    } restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolMagStateTaken = c.stateTaken;
        InstallServiceDialogs({.corrections = [&] {
            StaticCorrections[3] = {2.5L, -0.25L};
            return c.result;
        }});
        CorrectionMNUClick();
        ASSERT_EQ(dir_.Exists(ToolMagFileNames[0]), c.written);
        if (!c.written) continue;
        RToolMagStatus stored;
        ASSERT_TRUE(ReadToolMagFile(ToolMagFileNames[0], stored));
        EXPECT_EQ(stored.Static[3].Length, 2.5L);
        EXPECT_EQ(stored.Static[3].Second, -0.25L);
        EXPECT_TRUE(MagStatusOk);
    }
}

TEST_F(ServiceMenusTest, ExitClosesTheWindowAndTheCounterResetSkipsAZeroCount) {
    ExitMnuClick();
    EXPECT_TRUE(test::Logged("Usr:Tolvex Exit"));
    EXPECT_EQ(Steps("TMainForm.Close").size(), 1u);

    LoadedJob.JobFileName = dir_.File("job.nc");
    SbtnResetCycleCounterClick();  // no count stored
    EXPECT_FALSE(test::LoggedWith("Cycle counter reset"));
    SetCycleCounter(12);
    SbtnResetCycleCounterClick();
    EXPECT_TRUE(test::Logged("Usr:Cycle counter reset (12)"));
    EXPECT_EQ(GetCycleCounter(LoadedJob.JobFileName), 0);

    const bool before = ViewMenuChecks.TCPosMNU;
    TCPosMNUClick();
    EXPECT_NE(ViewMenuChecks.TCPosMNU, before);
}

}  // namespace
}  // namespace tolvex

namespace tolvex {
namespace {

// A held zoom panel zooms at every tick until it is released; the view
// buttons set the view they stand for.
TEST(ServiceViewButtons, ZoomWhileHeldAndPresetViews) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    ViewState.CamDist = -100;
    Glob.ZoomInRatio = 2;
    const uint8_t useGL = std::exchange(Glob.UseGL, 1);
    GLZoomTimerTimer();
    EXPECT_EQ(ViewState.CamDist, -100) << "nothing held";
    EXPECT_TRUE(op.shown.empty()) << "nor the view told the camera moves";
    ZoomPanelDown(true);
    GLZoomTimerTimer();
    const auto afterOne = ViewState.CamDist;
    EXPECT_GT(afterOne, -100) << "zoomed in: the camera came nearer";
    ASSERT_EQ(op.shown.size(), 1u);
    EXPECT_EQ(op.shown[0].target, "GlView");
    EXPECT_EQ(op.shown[0].text, GlCameraStepping) << "the view draws a moving camera";
    GLZoomTimerTimer();
    EXPECT_GT(ViewState.CamDist, afterOne);
    ZoomPanelUp();
    const auto released = ViewState.CamDist;
    GLZoomTimerTimer();
    EXPECT_EQ(ViewState.CamDist, released);
    ZoomPanelDown(false);
    GLZoomTimerTimer();
    EXPECT_LT(ViewState.CamDist, released);
    // Over the 2D view no 3D view is there to tell.
    Glob.UseGL = 0;
    op.shown.clear();
    GLZoomTimerTimer();
    EXPECT_TRUE(op.shown.empty());
    Glob.UseGL = useGL;
    ZoomPanelUp();

    ViewButtonClick(ViewButton::Left);
    EXPECT_EQ(ViewState.ViewMode, 2);
    ViewButtonClick(ViewButton::Front);
    EXPECT_EQ(ViewState.ViewMode, 3);
}

}  // namespace
}  // namespace tolvex
