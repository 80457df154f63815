#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

#include "base/AppState.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "config/records/HpglImportSettings.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/GcodeCfg.h"
#include "job/program/NcProgram.h"
#include "job/program/GcodeCfg.h"
#include "machine/JobLink.h"
#include "machine/executor/JobWindow.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "support/LogLines.h"
#include "dialogs/MessageBox.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "tools/JobTools.h"
#include "mainwindow/ProgramJobWindow.h"
#include "mainwindow/jobfiles/CycleCounter.h"
#include "mainwindow/cycle/MachiningCycle.h"
#include "mainwindow/joblist/JobList.h"
#include "mainwindow/jobfiles/JobLoads.h"
#include "job/readers/YdfWriter.h"
#include "job/program/LoadedJob.h"
#include "base/runstate/MagazineState.h"

namespace tolvex {
namespace {

// The cycle start with a job list in force, on the simulated router with
// every readiness condition met; the PLC events that run are recorded.
class JobListCycleTest : public test::JobLinkTest {
protected:
    void SetUp() override {
        JobLinkTest::SetUp();
        std::filesystem::create_directories(dir.File("Logs"));
        std::filesystem::create_directories(dir.File("Int"));
        savedPlc_ = RPlc;
        LinkOpen = true;
        MachineHomed = true;
        IpolIdOk = true;
        MagStatusOk = 1;
        DynCorrOk = InputStabOk = DiskOk = RamOk = true;
        JobToolsAvailable = LayerToolsOk = ClampsOk = JobListOk = true;
        LoadedJob.MinMaxOk = 1;
        Glob.Limit[0] = {500, 500, -200, 0};
        Glob.ControllerId = "YKC31";
        for (int layer = 1; layer <= 64; ++layer) Glob.Layer[static_cast<size_t>(layer)].Run = 1;
        Glob.Layer[1].Use = 1;
        SaveGcodeCfg();
        RPlc.EventProps.assign(20, TPlcEventProps{});
        InstallPlcEventRunner([this](int event) {
            events.push_back(event);
            if (event == 2) programAtStart.push_back(NcLineList.Count());
            if (failing[event] > 0) {
                --failing[event];
                return false;
            }
            return true;
        });
        InstallJobWindow(&TheProgramJobWindow());
        InitJobList();
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(2000);
    }
    void TearDown() override {
        InstallJobWindow(nullptr);
        InstallPlcEventRunner(nullptr);
        RPlc = savedPlc_;
        InitJobList();
        RJobList.CurrentJob = 0;
        NcLineList.Clear();
        // A drawing job leaves its drawing loaded; the next test must not
        // find it (closing the window would ask to save it).
        FreeJobLists();
        GcodeCfg = RGcodeCfg{};
        Glob.Layer[1].Name.clear();
        JobLinkTest::TearDown();
    }
    RJobListItem& Job(int i) { return RJobList.Jobs[static_cast<size_t>(i)]; }
    void Activate(int count) {
        RJobList.Active = true;
        RJobList.JobCount = count;
    }
    // A drawing file: a 10 mm square plotted, loaded and stored as YDF;
    // memory is left empty, as an activated list leaves it.
    std::string Drawing(const std::string& name) {
        dir.Write("square.plt", "IN;SP1;PU0,0;PD400,0,400,400,0,400,0,0;PU;");
        Glob.OnLoadOn = 1;
        Glob.Layer[1].Name = "Obrys";  // the drawing keeps its layer by name
        HpglImportSettings.InHpglX = HpglImportSettings.InHpglY = 40;
        Load2DMNUClick(dir.File("square.plt"));
        EXPECT_NE(DrawingList.Head, nullptr);
        EXPECT_TRUE(SaveYDF(dir.File(name), DrawingList.Head));

        FreeJobLists();
        NcLineList.Clear();
        LoadedJob.DrawingLoaded = 0;
        InitJobList();
        Log.SysRing().Clear();
        events.clear();
        return dir.File(name);
    }
    std::vector<int> Events(int from, int to) const {
        std::vector<int> out;
        for (int e : events)
            if (e >= from && e <= to) out.push_back(e);
        return out;
    }

    test::TempProgDir dir;
    std::vector<int> events;
    // The length of the program in memory when each cycle's start event ran.
    std::vector<size_t> programAtStart;
    std::map<int, int> failing;

private:
    TRPlc savedPlc_;
};

// A file job is loaded and run its cycles, counted on its counter; a ".ydf"
// job loads its drawing and runs the program generated from it; a PLC job
// only runs its event.
TEST_F(JobListCycleTest, EachJobRunsItsCyclesThenItsEvent) {
    const std::string drawing = Drawing("drawing.ydf");
    dir.Write("a.nc", "T1\r\nG0 X0 Y0 Z0\r\nG1 X1 Y0 Z0 F10\r\n");
    Job(1).FileName = dir.File("a.nc");
    Job(1).Cycles = 2;
    Job(2).PlcEvent = 11;
    Job(3).FileName = drawing;
    Job(3).PlcEvent = 12;
    Activate(3);
    ObrabMnuClick();
    EXPECT_EQ(Events(2, 3), (std::vector<int>{2, 3, 2, 3, 2, 3}));
    EXPECT_EQ(Events(11, 12), (std::vector<int>{11, 12}));
    EXPECT_EQ(Job(1).JobState, JobDone);
    EXPECT_EQ(Job(3).JobState, JobDone);
    EXPECT_EQ(GetCycleCounter(dir.File("a.nc")), 2);
    EXPECT_EQ(GetCycleCounter(drawing), 1);
    EXPECT_EQ(LoadedJob.JobFileName, drawing);
    EXPECT_TRUE(test::Logged("Sys:Data2D Open=" + drawing));
    EXPECT_NE(DrawingList.Head, nullptr);
    EXPECT_TRUE(RJobList.Active) << "the drawing's load keeps the list";
    EXPECT_TRUE(test::Logged("Sys:Joblist StartCycle 2/2 File=a.nc"));
    EXPECT_TRUE(test::Logged("Sys:Joblist Start PLC=11) " + PlcEventName(11)));
    EXPECT_FALSE(test::LoggedWith("Err:Joblist file do not exist"));
    EXPECT_TRUE(test::Logged("Usr:CycleStart End"));
}

// A drawing job runs its own drawing's program wherever it stands in the
// list, not the program the job before it left in memory, and the list
// goes on after it.
TEST_F(JobListCycleTest, ADrawingJobRunsItsOwnProgram) {
    const std::string drawing = Drawing("d.ydf");
    dir.Write("a.nc", "T1\r\nG0 X0 Y0 Z0\r\nG1 X1 Y0 Z0 F10\r\n");
    const struct {
        const char* name;
        std::vector<std::string> files;
    } cases[] = {
        {"program, then drawing", {dir.File("a.nc"), drawing}},
        {"drawing, then program", {drawing, dir.File("a.nc")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(CycleCounterFile());
        events.clear();
        Log.SysRing().Clear();
        ResetIp1();
        for (int k = 1; k <= 2; ++k) Job(k).FileName = c.files[static_cast<size_t>(k - 1)];
        Activate(2);
        programAtStart.clear();
        ObrabMnuClick();
        EXPECT_FALSE(test::LoggedWith("Err:No data"));
        EXPECT_EQ(Events(2, 3), (std::vector<int>{2, 3, 2, 3}));
        EXPECT_EQ(Job(1).JobState, JobDone);
        EXPECT_EQ(Job(2).JobState, JobDone);
        EXPECT_EQ(GetCycleCounter(drawing), 1);
        EXPECT_EQ(GetCycleCounter(dir.File("a.nc")), 1);
        ASSERT_EQ(programAtStart.size(), 2u);
        EXPECT_NE(programAtStart[0], programAtStart[1]) << "each job ran its own program";
        EXPECT_TRUE(test::Logged("Usr:CycleStart End"));
    }
}

TEST_F(JobListCycleTest, AJobOfNoCyclesIsDoneAndRunsItsEvent) {
    dir.Write("a.nc", "T1\r\nG0 X0 Y0 Z0\r\nG1 X1 Y0 Z0 F10\r\n");
    Job(1).FileName = dir.File("a.nc");
    Job(1).Cycles = 0;
    Job(1).PlcEvent = 11;
    Activate(1);
    ObrabMnuClick();
    EXPECT_TRUE(Events(2, 3).empty());
    EXPECT_EQ(Events(11, 11), (std::vector<int>{11}));
    EXPECT_EQ(Job(1).JobState, JobDone);
}

// A failed cycle ends the list: the job is marked failed and later jobs
// stay pending.
TEST_F(JobListCycleTest, AFailedCycleEndsTheList) {
    dir.Write("a.nc", "T1\r\nG0 X0 Y0 Z0\r\nG1 X1 Y0 Z0 F10\r\n");
    RPlc.PlcErrStopMach = 1;
    RPlc.EventProps[2].Quit = 1;
    failing[2] = 1;
    Job(1).FileName = dir.File("a.nc");
    Job(1).Cycles = 3;
    Job(2).PlcEvent = 11;
    Activate(2);
    ObrabMnuClick();
    EXPECT_EQ(Job(1).JobState, JobFailed);
    EXPECT_EQ(Job(2).JobState, JobPending);
    EXPECT_TRUE(Events(11, 11).empty());
    EXPECT_TRUE(test::Logged("Usr:Joblist EndCycle (err)"));
    EXPECT_TRUE(test::Logged("Err:Joblist processing"));
    EXPECT_FALSE(test::Logged("Usr:CycleStart End"));
}

TEST_F(JobListCycleTest, AMissingFileAbortsTheList) {
    Job(1).FileName = dir.File("gone.nc");
    Activate(1);
    ObrabMnuClick();
    EXPECT_TRUE(Events(2, 3).empty());
    EXPECT_TRUE(test::Logged("Err:Joblist file do not exist (" + dir.File("gone.nc") + ")"));
    EXPECT_TRUE(test::Logged("Err:Joblist processing"));
}

// The list's first job is checked against the travel as loaded, also when
// the list is the first thing run after the start (no job was loaded, so no
// job file was named yet): a program beyond the travel does not move the
// machine.
TEST_F(JobListCycleTest, TheFirstJobIsCheckedAgainstTheTravel) {
    dir.Write("far.nc", "T1\r\nG0 X0 Y0 Z0\r\nG1 X900 Y0 Z0 F10\r\n");
    Glob.RequireMinMaxOk = 1;
    LoadedJob.JobFileName.clear();
    Job(1).FileName = dir.File("far.nc");
    Activate(1);
    test::ScriptedOperator op;
    OperatorScope scope{op};
    op.Then(MrOk, {}, "TTolvMsgDialog");  // beyond the travel
    ObrabMnuClick();
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), std::vector<std::string>{"Strojní dráhy mimo prostor stroje"});
    EXPECT_EQ(LoadedJob.ExtentsMcsMax.X, 900);
    EXPECT_TRUE(Moves().empty()) << "the unit took a move of a job beyond the travel";
    EXPECT_EQ(Job(1).JobState, JobFailed);
    EXPECT_TRUE(test::Logged("Err:Joblist processing"));
}

// A job whose file no program reader takes (a drawing other than the
// program's own, typed into the job's file box) fails: the program the job
// before it left in memory is not run under its name.
TEST_F(JobListCycleTest, AFileNoReaderTakesFailsItsJob) {
    dir.Write("a.nc", "T1\r\nG0 X0 Y0 Z0\r\nG1 X1 Y0 Z0 F10\r\n");
    dir.Write("plot.plt", "IN;SP1;PU0,0;PD400,0;PU;");
    Job(1).FileName = dir.File("a.nc");
    Job(2).FileName = dir.File("plot.plt");
    Activate(2);
    test::ScriptedOperator op;
    OperatorScope scope{op};
    op.Then(MrOk, {}, "TTolvMsgDialog");  // the file is not a program
    ObrabMnuClick();
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog").size(), 1u);
    EXPECT_EQ(Events(2, 3), (std::vector<int>{2, 3})) << "only the first job ran a cycle";
    EXPECT_EQ(Job(1).JobState, JobDone);
    EXPECT_EQ(Job(2).JobState, JobFailed);
    EXPECT_EQ(GetCycleCounter(dir.File("plot.plt")), 0);
    EXPECT_TRUE(test::Logged("Err:Joblist processing"));
}

// The executor's T word asks the list while it runs.
TEST_F(JobListCycleTest, TheJobWindowAnswersFromTheList) {
    EXPECT_FALSE(MainJobWindow().JobListRunning());
    Job(1).PlcEvent = 1;
    Job(1).FirstTc = false;
    Job(2).PlcEvent = 1;
    Activate(2);
    RJobList.CurrentJob = 1;
    EXPECT_TRUE(MainJobWindow().JobListRunning());
    EXPECT_FALSE(MainJobWindow().JobListFirstToolChange());
    RJobList.CurrentJob = 2;
    EXPECT_TRUE(MainJobWindow().JobListFirstToolChange());
}

}  // namespace
}  // namespace tolvex
