#include "mainwindow/Shutdown.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "base/AppState.h"
#include "dialogs/SmallDialogs.h"
#include "base/StartVars.h"
#include "comm/link/LinkState.h"
#include "comm/SimLink.h"
#include "config/RefPoints.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/Entities.h"
#include "machine/MachineStartSeam.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "platform/Folders.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "stats/StatsSeam.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "base/Operator.h"
#include "mainwindow/StartupSequence.h"
#include "tools/ToolMagStatus.h"
#include "tools/ToolStartSeam.h"
#include "unitsim/Machine.h"

namespace tolvex {
namespace {

// A running program on the simulated machine with an automatic
// configuration save: every file the shut-down writes is recorded in order.
class ShutdownTest : public testing::Test {
protected:
    void SetUp() override {
        saved_ = StartVars;
        sim::BuildMachine(link.sim, sim::MachineSpec{});
        ASSERT_TRUE(link.OpenOver("tcp"));
        LinkOpen = true;
        Glob.ControllerId = "20240042";
        Glob.AutoSaveCfgProgEnd = 1;
        StartVars.CfgPath = link.dir.Path();
        StartVars.CfgName = "Mill.cfg";
        link.dir.Write("Mill.cfg", "old");
        // The folders the start-up made.
        CreateFolder(link.dir.File("Logs"));
        CreateFolder(link.dir.File("Int"));
        Log.CreateLog();
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(500);
        Log.AddComLog(" [MAIN] 0Q");
        Log.SetSaveObserver([this](const std::string& path, bool) {
            written.push_back(path);
            // The configuration is saved before the logs.
            if (path.find("/Tolvex-") != std::string::npos) configBeforeLogs = link.dir.Read("Mill.cfg") != "old";
        });
        InstallMachineStartServices({.SaveLastState = [this] { written.push_back("last state"); }});
        InstallStatsServices({.SaveStatistic = [this](const std::string& f) { written.push_back(f); }});
    }
    void TearDown() override {
        Log.SetSaveObserver(nullptr);
        InstallMachineStartServices({});
        InstallStatsServices({});
        InstallPlcEventRunner(nullptr);
        StartVars = saved_;
    }

    test::SimLink link;
    test::ScriptedOperator op;
    OperatorScope scope{op};
    std::vector<std::string> written;
    bool configBeforeLogs = false;

private:
    TStartVars saved_;
};

TEST_F(ShutdownTest, WritesLastStateLogsConfigurationAndStatisticsInOrder) {
    const std::string dir = link.dir.Path();
    link.dir.Write("Mill.bak", "older");
    ::chmod(link.dir.File("Mill.bak").c_str(), 0444);  // a read-only copy of an earlier run goes too
    Glob.DoNotSaveRefPt = 1;
    Glob.RefBodGlobSaved = Glob.RefBodGlob;
    Glob.RefBodGlobSaved->X = 5;
    Glob.RefBodGlob.X = 7;

    EXPECT_TRUE(MainFormClose());

    const std::vector<std::string> expected = {"last state", dir + "Logs/Last-20240042.log",
                                               dir + "Logs/Tolvex-20240042.log", dir + "Logs/Plc-20240042.log",
                                               dir + "Int/Stats-20240042"};
    EXPECT_EQ(written, expected);
    EXPECT_TRUE(configBeforeLogs);
    EXPECT_EQ(link.dir.Read("Mill.bak"), "old");
    EXPECT_NE(link.dir.Read("Mill.cfg").find("TypStroje="), std::string::npos);
    EXPECT_EQ(Glob.RefBodGlob.X, 5);  // the reference point of the start is saved
    EXPECT_NE(link.dir.Read("Logs/Last-20240042.log").find(" [MAIN] 0Q"), std::string::npos);
    // The system log file ends with the shut-down's last line.
    const std::string sys = link.dir.Read("Logs/Tolvex-20240042.log");
    EXPECT_NE(sys.find("Sys:MachineParam AutoSaveProgEnd"), std::string::npos);
    EXPECT_EQ(sys.substr(sys.size() - std::string("Sys:End Tolvex\r\n").size()), "Sys:End Tolvex\r\n");
    EXPECT_FALSE(LinkOpen);
    EXPECT_TRUE(MainClosing);
    EXPECT_TRUE(op.questions.empty());

    // Once closed, a second close does nothing.
    written.clear();
    EXPECT_TRUE(MainFormClose());
    EXPECT_TRUE(written.empty());
    // A close the program asks once more (the start-up's stop came while
    // the window was being shown, the operator's "Konec" after it) tells
    // the window to close again, without a second shut-down.
    op.ClearShown();
    CloseMainWindow();
    CloseMainWindow();
    EXPECT_EQ(op.TextsOn(Display::MainClose).size(), 2u);
    EXPECT_TRUE(written.empty());
}

// A magazine checked against the unit: the shut-down saves the running
// state once the start took the stored one in, or a save wrote it since;
// a start whose check refused the stored state leaves the files as they
// are, not the defaults over the magazine they hold. Without the release
// input the files are kept by the same rule.
TEST_F(ShutdownTest, TheMagazineStateIsWrittenOnlyOnceItWasTakenIn) {
    struct Case {
        const char* name;
        bool releaseInput;
        bool taken;
        int saves, keeps;
    } const cases[] = {
        {"checked, refused at the start", true, false, 0, 0},
        {"checked, taken in", true, true, 1, 0},
        {"kept files, none taken", false, false, 0, 0},
        {"kept files, taken", false, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainClosing = false;
        LinkOpen = true;
        ASSERT_TRUE(link.OpenOver("tcp"));
        Glob.InputTClamp = c.releaseInput ? 1 : 0;
        Glob.RVymenaNastroje.AutomatickaVymena = 1;
        ToolMagStateTaken = c.taken;
        int saves = 0, keeps = 0;
        InstallToolStartServices({.SaveToolMagStatus = [&saves] { ++saves; },
                                  .KeepToolMagFiles = [&keeps] { return ++keeps, true; }});
        EXPECT_TRUE(MainFormClose());
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(keeps, c.keeps);
        EXPECT_EQ(test::Logged("Sys:ToolMag state not taken in, stored files kept"), !c.taken);
        InstallToolStartServices({});
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(500);
    }
}

// The option switched on while the program ran, the reference point moved
// after it: the configuration keeps the point of the moment it was switched on.
TEST_F(ShutdownTest, RefPointOptionSwitchedOnLaterKeepsThePointOfThatMoment) {
    Glob.RefBodGlob = {150, 75, -12, 0};
    TakeRefPointSnapshotAtStart();  // off at the start: nothing kept
    Glob.RefBodGlob.X = 160;
    SetDoNotSaveRefPt(true);
    Glob.RefBodGlob = {210, 20, -30, 0};

    EXPECT_TRUE(MainFormClose());

    const std::string cfg = link.dir.Read("Mill.cfg");
    for (const char* line : {"\r\n  RefBodGlobX=160\r\n", "\r\n  RefBodGlobY=75\r\n", "\r\n  RefBodGlobZ=-12\r\n"})
        EXPECT_NE(cfg.find(line), std::string::npos) << line;
}

// The old copy cannot be removed: the configuration is not written over the
// only good file, the failure is logged, and the shut-down goes on.
TEST_F(ShutdownTest, FailedBackupSkipsTheConfigurationSaveOnly) {
    link.dir.Write("Mill.bak/keep", "x");  // a folder in the copy's place

    EXPECT_TRUE(MainFormClose());

    EXPECT_EQ(link.dir.Read("Mill.cfg"), "old");
    EXPECT_TRUE(test::LoggedWith("Err:MachineParam backup FAILED (" + link.dir.Path() + "Mill.bak) ErCode:"));
    EXPECT_TRUE(test::Logged("Sys:End Tolvex"));
    EXPECT_EQ(written.back(), link.dir.Path() + "Int/Stats-20240042");
}

// The new configuration cannot be written (its temporary name is taken by a
// folder, as a full disk would fail it): the old file stays where the next
// start reads it, and its copy is kept too.
TEST_F(ShutdownTest, FailedWriteKeepsTheConfiguration) {
    link.dir.Write("Mill.cfg.tmp/keep", "x");
    op.Then(1, {}, "TTolvMsgDialog");  // the write's failure is shown

    EXPECT_TRUE(MainFormClose());

    EXPECT_EQ(link.dir.Read("Mill.cfg"), "old");
    EXPECT_EQ(link.dir.Read("Mill.bak"), "old");
    EXPECT_TRUE(test::LoggedWith("Err:Cfg write FAILED (" + link.dir.Path() + "Mill.cfg) ErCode:"));
    EXPECT_TRUE(test::Logged("Sys:End Tolvex"));
    EXPECT_TRUE(op.Done());
}

TEST_F(ShutdownTest, WithoutAutomaticSaveTheConfigurationIsNotTouched) {
    Glob.AutoSaveCfgProgEnd = 0;
    link.dir.Write("Mill.bak", "older");
    EXPECT_TRUE(MainFormClose());
    EXPECT_EQ(link.dir.Read("Mill.cfg"), "old");
    EXPECT_EQ(link.dir.Read("Mill.bak"), "older");
    EXPECT_FALSE(test::Logged("Sys:MachineParam AutoSaveProgEnd"));
}

// A loaded drawing: back keeps everything as it was; no leaves it unsaved.
TEST_F(ShutdownTest, BackInTheEndDialogCancelsTheClose) {
    TEnPoint::CreatePoint({1, 2}, 1, DrawingList.Head, DrawingList.Tail);
    op.Then(EndBack, {}, EndDialogName);
    EXPECT_FALSE(MainFormClose());
    EXPECT_FALSE(MainClosing);
    EXPECT_TRUE(LinkOpen);
    EXPECT_TRUE(written.empty());
    EXPECT_NE(DrawingList.Head, nullptr);

    op.Then(EndDiscard, {}, EndDialogName);
    EXPECT_TRUE(MainFormClose());
    EXPECT_EQ(DrawingList.Head, nullptr);
    EXPECT_FALSE(test::Logged("Usr:Save 2D Start"));
}

// A failing PLC event 1 is offered again; it never stops the shut-down.
TEST_F(ShutdownTest, FailingEndEventIsOfferedAgainAndNeverStopsTheShutDown) {
    int runs = 0;
    InstallPlcEventRunner([&](int event) {
        if (event != 1) return true;
        RPlc.Use = 1;
        RPlc.EventProps.assign(2, TPlcEventProps{1, 0, 0, 0, 0});
        ++runs;
        return false;
    });
    op.Then(static_cast<int>(OutRetryChoice::Retry), {}, OutRetryDialogName)
        .Then(static_cast<int>(OutRetryChoice::End), {}, OutRetryDialogName);
    EXPECT_TRUE(MainFormClose());
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(op.questions[0].items.at(0), "Chyba ukončení systému");
    EXPECT_EQ(op.questions[0].buttons, 0);  // no ignore without the event's property
    EXPECT_EQ(written.back(), link.dir.Path() + "Int/Stats-20240042");
    EXPECT_TRUE(op.Done());
}

}  // namespace
}  // namespace tolvex
