#include "app/ProgramServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/SpindleTool.h"
#include "mainwindow/common/MsgUserButtons.h"
#include "comm/LinkFixture.h"
#include "machine/Positions.h"
#include "base/AppState.h"
#include "base/MainWindowControls.h"
#include "comm/units/HwReports.h"
#include "dialogs/MessageBox.h"
#include "support/LogLines.h"
#include "mainwindow/panel/MainPanelLayout.h"
#include "mainwindow/panel/MainPanelView.h"
#include "machine/io/MachineButtons.h"
#include "platform/FileOps.h"
#include "plc/PlcDebugHooks.h"
#include "plc/PlcDebugView.h"
#include "comm/link/LinkState.h"
#include "machine/io/MachineModes.h"
#include "stats/IndepZSampling.h"
#include "stats/StateLine.h"
#include "stats/StatsRecord.h"
#include "stats/StatsSeam.h"
#include "support/TempProgDir.h"
#include "machine/PlcSeam.h"
#include "plc/PlcToolData.h"
#include "cam/CamFileSections.h"
#include "cam/CamOps.h"
#include "cam/CamStartSeam.h"
#include "cam/JobSetValues.h"
#include "support/ScriptedOperator.h"
#include "unitsim/IoCommands.h"
#include "unitsim/UnitSim.h"

namespace tolvex {
namespace {

sim::Command LowByteCommand(sim::Unit& unit) {
    size_t keyLength = 0;
    return *unit.Find("I1", keyLength);
}

// The program's services installed headless, the message box's timer serving
// a user button on the simulated interpolator: the button is read through the
// real link, acts on its release and runs its PLC event.
class ProgramServicesTest : public test::LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        strict_ = &Op();
        InstallProgramServices(op);
        Glob.IpAdr = Glob.CntAdr = '0';
        Glob.ErrorMaxAtempts = 2;
        ComErrReport = 0;
        // The operator lets go of the button after a few reads of the low byte.
        link.sim.Edit([this](sim::UnitSim& s) {
            sim::AddInterpolatorIoCommands(s.Main());
            sim::Command lowByte = LowByteCommand(s.Main());
            s.Main().On("I1", [this, lowByte](sim::Unit& u, const std::string& args) {
                if (++lowReads == releaseAfter) u.io.inputs = 0;
                return lowByte(u, args);
            });
        });
        link.sim.ClearLog();
    }
    void TearDown() override {
        ResetProgramServices();
        InstallOperator(strict_);  // the test program's own, for the tests after this one
        LinkTest::TearDown();
    }

    test::ScriptedOperator op;
    int lowReads = 0;
    int releaseAfter = 4;

private:
    Operator* strict_ = nullptr;
};

TEST_F(ProgramServicesTest, UserButtonIsReadFromTheUnitAndRunsItsEventOnRelease) {
    Glob.InputUsrPlc[2] = 1;
    Glob.InUsrPlcNum[2] = 5;
    Glob.InUsrPlcAdr[2] = 0;  // Ip1
    Glob.InUsrPlcEvent[2] = 3;
    Glob.InputLevelMaskIp1 = 1u << 5;  // active high
    SetButtonState(UserPlcButton(2), true);
    sim::SetInputs(link.sim, '0', 1u << 5);
    std::vector<int> events;
    InstallPlcEventRunner([&](int e) {
        events.push_back(e);
        return true;
    });

    EXPECT_TRUE(MsgTimerTimer());

    // The wiring's control buttons: the press darkens them (button 2's lamp,
    // 136), the release restores them (135), the button is dark while its
    // event runs and lit again.
    EXPECT_EQ(events, (std::vector<int>{136, 135, 136, 228 + 3, 135}));
    EXPECT_TRUE(UsrPlcBtnEnabled(2));
    EXPECT_EQ(lowReads, releaseAfter);
    const std::vector<std::string> executed = link.sim.Executed();
    ASSERT_GE(executed.size(), 2u);
    EXPECT_EQ(executed[0], "0I1");
    EXPECT_EQ(executed[1], "0I2");
    EXPECT_FALSE(Halted);
    EXPECT_TRUE(op.questions.empty());
}

TEST_F(ProgramServicesTest, ButtonOnASilentUnitEndsTheTimerLikeAHalt) {
    Glob.InputUsrPlc[1] = 1;
    Glob.InUsrPlcNum[1] = 0;
    Glob.InUsrPlcAdr[1] = 0;
    Glob.InUsrPlcEvent[1] = 1;
    Glob.InputLevelMaskIp1 = 1;
    SetButtonState(UserPlcButton(1), true);
    releaseAfter = -1;  // held for ever
    sim::SetInputs(link.sim, '0', 1);
    std::vector<int> events;
    InstallPlcEventRunner([&](int e) {
        events.push_back(e);
        return true;
    });
    // The unit falls silent while the button is held.
    link.sim.Edit([this](sim::UnitSim& s) {
        sim::Command lowByte = LowByteCommand(s.Main());
        s.Main().On("I1", [this, lowByte](sim::Unit& u, const std::string& args) {
            if (++lowReads > 3) return sim::Reply::None();
            return lowByte(u, args);
        });
    });

    EXPECT_FALSE(MsgTimerTimer());
    EXPECT_EQ(events, std::vector<int>{135}) << "the buttons darkened, no user event";
    EXPECT_FALSE(UsrPlcBtnEnabled(1));
    EXPECT_TRUE(Halted);
}

// The PLC debugger's core is the wiring's, installed with no window at all;
// the reset puts the do-nothing debugger back.
TEST_F(ProgramServicesTest, TheWiringInstallsThePlcDebuggersCore) {
    EXPECT_EQ(&PlcDebug(), &ProgramPlcDebugger());
    EXPECT_FALSE(ProgramPlcDebugger().HasDisplay());
    PlcDebug().Show();
    EXPECT_FALSE(PlcDebug().Visible());
    ResetProgramServices();
    EXPECT_NE(&PlcDebug(), &ProgramPlcDebugger());
    InstallProgramServices(op);
}

// The statistics as the program wires them: a coded log line reaches the
// error ring, a sample takes the machine's independent-Z position, and the
// start-up's file members read and write the record; the reset puts the
// do-nothing sink back.
TEST_F(ProgramServicesTest, StatisticsAreWiredToTheRecord) {
    test::TempProgDir dir;
    Rstatistic.IndepZSmpCnt = 3;
    Rstatistic.UseIndepZStat = 1;
    StatsServices().InitStatistic();
    Log.AddSysLog("Err:Something failed", 1234);
    EXPECT_EQ(Rstatistic.Errors[0].Code, 1234);
    EXPECT_EQ(Rstatistic.Errors[0].Text, "Err:Something failed");

    IndepZPosMm = -2.5L;
    RecordIndepZSample();
    EXPECT_EQ(Rstatistic.IndepZSamples[0].Pos, -2.5L);
    EXPECT_EQ(Rstatistic.IndepZIndex, 1);

    Rstatistic.MtcCnt = 4;
    StatsServices().SaveStatistic(dir.File("Int/Stats-F1"));
    Rstatistic.MtcCnt = 0;
    StatsServices().ReadStatistic(dir.File("Int/Stats-F1"));
    EXPECT_EQ(Rstatistic.MtcCnt, 4);

    ResetProgramServices();
    Log.AddSysLog("Err:Not kept", 4321);
    EXPECT_EQ(Rstatistic.Errors[1].Time, 0);
    IndepZPosMm = 0;
}

// An override unit plugged in while the program is idle sets the analog
// units up again and lays the main panel out anew.
TEST_F(ProgramServicesTest, AUnitPluggedInWhileIdleRebuildsTheMainPanel) {
    Log.SetSysLogSize(0);  // the log line is read back: a sized, empty log
    Log.SetSysLogSize(100);
    StartupDone = true;
    UiMode = UiIdle;
    op.Then(MrOk, {}, "TTolvMsgDialog");  // the report's confirmation
    ShowOverrideUnitConnected(true, 1, OverrideYkc34, RDetectHWItem{'6', "YKC34", 0});
    StartupDone = false;
    EXPECT_TRUE(test::Logged("Sys:Init Panels"));
    EXPECT_EQ(Glob.MainPanelOverFRO, 1);
    EXPECT_TRUE(MainPanelLayout.visible[GrBoxTolvFro]) << "the feed override's box shows";
    bool layoutShown = false;
    for (const auto& s : op.shown) layoutShown |= s.target == "TMainForm.PanelSet" && s.text == PanelPartLayout;
    EXPECT_TRUE(layoutShown);
}

// Homing and height control switch the main window's own routines.
TEST_F(ProgramServicesTest, MachineOperationsSwitchTheMainWindowsMenusAndPanel) {
    MainWindow().SetMenus(false);
    MainWindow().SetPanelButtons(false);
    MainWindow().SetPollTimer(false);
    EXPECT_FALSE(MainPanelView.menus);
    EXPECT_TRUE(MainPanelView.buttonsOff);
    ASSERT_FALSE(op.shown.empty());
    EXPECT_EQ(op.shown.back().target, "TMainForm.IntTimer");
    EXPECT_EQ(op.shown.back().text, "0");
    EXPECT_TRUE(MainWindowStandIn().menus) << "the stand-in is no longer asked";
}

// The start-up's state-line calls are the real ones: the line shows their
// tags and the return to idle switches the machine to Ready.
TEST_F(ProgramServicesTest, StartUpStateLineCallsReachTheLine) {
    // Only this test's lines: an earlier test's program end used stand-ins.
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    SpindleTool.AktTool = 3;
    Glob.RVymenaNastroje.ShowSpinState = 1;
    LinkOpen = true;
    StatsServices().SetStateStartupError();
    StatsServices().SetStateReady();
    StatsServices().UpdateToolInSpindleTag();
    EXPECT_EQ(StateLine.Text, "[T akt:3][Chyba při spuštění][Připraven]");
    EXPECT_EQ(MachineMode, TMachineMode::Ready);
    for (const std::string& line : Log.SysRing().InOrder()) EXPECT_EQ(line.find("stand-in"), std::string::npos) << line;
}

// The CAM area as the program wires it: the start-up's layer defaults and
// the drawing file's InitOps are the area's own, and the PLC reads the
// current tool's layer and the job's rapid feed; the reset puts the stand-ins
// back.
TEST_F(ProgramServicesTest, TheCamAreaAndThePlcsToolDataAreWired) {
    CamStartServices().InitTool();
    TOpList.Count = 1;
    CamSections().InitOps();
    EXPECT_EQ(TOpList.Count, 0);
    EXPECT_EQ(TOpList.Ops[0].OpDepth, -1);
    SpindleTool.AktTool = 5;
    SetValues.Rychloposuv = 40;
    EXPECT_EQ(PlcToolDiaLow(), Glob.RTool[5].SpodniPrumer);
    EXPECT_EQ(PlcToolName(), "???");
    EXPECT_EQ(PlcTools().RapidSpeed(), 40);
    ResetProgramServices();
    EXPECT_NE(&PlcTools(), static_cast<PlcToolData*>(&TheProgramPlcToolData()));
    EXPECT_NE(&CamSections(), static_cast<CamFileSections*>(&TheCamSections()));
    InstallProgramServices(op);
}

}  // namespace
}  // namespace tolvex
