/*
 * Checks the job list as the program uses it: the check that puts it in force, its lines in the
 * view, and the rules of its dialogs. Two sets of jobs are involved, RJobList for the list in
 * force and JobListEdit for the copy being edited. CheckJobList looks at the jobs in RJobList,
 * sets their states and decides whether the list is active and may start. These records are
 * globals, as are the PLC settings and the loaded program, so the fixture resets them around each
 * test.
 */
#include "mainwindow/joblist/JobList.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/AppState.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "job/program/NcProgram.h"
#include "config/records/PlcRecord.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "mainwindow/view/SceneRender.h"
#include "mainwindow/jobfiles/JobListEdit.h"
#include "mainwindow/joblist/JobListOverlay.h"

namespace tolvex {
namespace {

class JobListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The PLC record is kept whole, because LoadPlc overwrites several of its fields and
        // TearDown has to put them back.
        savedPlc_ = RPlc;
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(400);
        InitJobList();
        dir.Write("a.nc", "G0 X1\r\n");
    }
    void TearDown() override {
        RPlc = savedPlc_;
        PlcCfgOk = 0;
        InitJobList();
        JobListEdit = TJobListEdit{};
        NcLineList.Clear();
    }
    // Stands in for loading a PLC configuration: event i gets body i and the name "ev" plus i. An
    // empty body makes an empty event, so {"", "OUT 1\r\n"} gives an unusable event 0 and a usable
    // event 1. Names, bodies and count are set together to keep their sizes equal.
    void LoadPlc(std::vector<std::string> bodies) {
        RPlc.PlcCfgName = "test.plc";
        RPlc.EventBodies = bodies;
        RPlc.EventNames.assign(bodies.size(), "");
        for (size_t i = 0; i < bodies.size(); ++i) RPlc.EventNames[i] = "ev" + std::to_string(i);
        RPlc.EventCount = static_cast<int32_t>(bodies.size());
        PlcCfgOk = 1;
    }
    // Returns a reference into the shared list, so assigning through it changes the list that
    // CheckJobList sees. Slots are numbered from 1.
    RJobListItem& Job(int i) { return RJobList.Jobs[static_cast<size_t>(i)]; }

    test::TempProgDir dir;
    test::ScriptedOperator op;
    // Declared after op because it is built from it; members are destroyed in reverse order, so
    // the scope ends while op still exists.
    OperatorScope scope{op};

private:
    TRPlc savedPlc_;
};

// A usable list activates and drops the loaded program; a missing file or
// an empty event leaves it active but locks the start.
TEST_F(JobListTest, TheCheckActivatesTheListAndLocksOnUnusableJobs) {
    LoadPlc({"", "OUT 1\r\n"});
    NcLineList.Append("G0 X1");
    Job(1).FileName = dir.File("a.nc");
    Job(2).PlcEvent = 1;
    CheckJobList();
    EXPECT_TRUE(RJobList.Active);
    EXPECT_EQ(RJobList.JobCount, 2);
    EXPECT_TRUE(JobListOk);
    EXPECT_TRUE(NcLineList.Empty()) << "the list stands for the loaded job";

    // Jobs 1 and 2 stay usable, so the second check shows that bad jobs lock the start without
    // switching the list off.
    Job(3).FileName = dir.File("gone.nc");
    Job(4).PlcEvent = 0;
    // Each unusable job opens its own message, hence two answers.
    op.Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName);
    CheckJobList();
    EXPECT_TRUE(RJobList.Active);
    EXPECT_FALSE(JobListOk);
    EXPECT_EQ(Job(3).JobState, JobFailed);
    EXPECT_EQ(Job(4).JobState, JobFailed);
    EXPECT_TRUE(test::Logged("Err:Joblist check file=" + dir.File("gone.nc") + " not exist"));
    EXPECT_TRUE(test::Logged("Err:Joblist check PlcEvent=0 is empty"));
}

// The program is dropped only when the list takes its place; with no job in any slot the check
// must leave the program loaded.
TEST_F(JobListTest, AnEmptyListKeepsTheLoadedJob) {
    NcLineList.Append("G0 X1");
    CheckJobList();
    EXPECT_FALSE(RJobList.Active);
    EXPECT_EQ(NcLineList.Count(), 1u);
}

TEST_F(JobListTest, ViewLinesNameFileOrEvent) {
    LoadPlc({"", "OUT 1\r\n"});
    Job(1).FileName = dir.File("a.nc");
    Job(2).PlcEvent = 1;
    // Event 0 has an empty body, so its line carries the event's number and a warning instead of
    // the name "ev0".
    Job(3).PlcEvent = 0;
    Job(4).FileName = dir.File("a.nc");
    Job(4).PlcEvent = 1;
    BuildJobListTexts();
    EXPECT_EQ(RJobList.ViewTexts[1], "Soubor:a.nc");
    EXPECT_EQ(RJobList.ViewTexts[2], "Plc:ev1");
    EXPECT_EQ(RJobList.ViewTexts[3], "Plc:0) Prazdná událost !!!");
    EXPECT_EQ(RJobList.ViewTexts[4], "Plc:ev1") << "the event names a job that has both";
}

// A recorder of the overlay: the colour in force at each text bitmap row.
class OverlayRecorder : public SilentGlCalls {
public:
    void Color(float r, float g, float b, float) override { colour = {r, g, b}; }
    void BeginOverlay(int, int) override { ++begun; }
    void EndOverlay() override { ++ended; }
    void OverlayBitmap(float x, float y, int, int, float, float, const uint8_t*) override {
        // A text line may be drawn as several bitmaps at one height. Bitmaps that follow each
        // other at the same y are folded into one entry, which keeps the x and the colour of the
        // first.
        if (lines.empty() || lines.back().y != y) lines.push_back({x, y, colour});
    }
    struct Line {
        float x, y;
        std::array<float, 3> colour;
    };
    std::array<float, 3> colour{};
    std::vector<Line> lines;
    int begun = 0, ended = 0;
};

TEST_F(JobListTest, TheViewDrawsLineIAtItsRowInItsStatesColour) {
    // Row i - 1 belongs to job i. The order matters for the last row: JobUnused sets no colour of
    // its own and is expected in green because the JobDone line before it was green.
    const struct {
        uint8_t state;
        std::array<float, 3> colour;
    } cases[] = {{JobFailed, {1, 0, 0}}, {JobPending, {1, 1, 0}}, {JobDone, {0, 1, 0}}, {JobUnused, {0, 1, 0}}};
    for (int i = 1; i <= 4; ++i) {
        Job(i).PlcEvent = i;
        Job(i).JobState = cases[i - 1].state;
        // The text is set directly instead of through BuildJobListTexts, so the drawing is tested
        // without any PLC events loaded.
        RJobList.ViewTexts[static_cast<size_t>(i)] = "Plc:x";
    }
    OverlayRecorder gl;
    DrawJobListOverlay(gl, 800, 600);
    EXPECT_EQ(gl.begun, 0) << "nothing while the list is not in force";
    RJobList.Active = true;
    DrawJobListOverlay(gl, 800, 600);
    ASSERT_EQ(gl.lines.size(), 4u);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        // Rows are 16 apart and start at 5, so the four lines stand at 5, 21, 37 and 53.
        EXPECT_EQ(gl.lines[static_cast<size_t>(i - 1)].y, 5.0f + 16.0f * static_cast<float>(i - 1));
        EXPECT_EQ(gl.lines[static_cast<size_t>(i - 1)].colour, cases[i - 1].colour)
            << "a state of 0 keeps the colour before it";
    }
    EXPECT_EQ(gl.ended, 1);
}

// The job dialog's values: refused counts and missing files change nothing.
TEST_F(JobListTest, TheJobDialogTakesOnlyUsableValues) {
    JobListEdit.Jobs = EmptyJobSlots();
    JobListEdit.Jobs[1].FileName = dir.File("a.nc");
    // A count of 7 appears in no entry below, so finding it afterwards shows that the refused
    // values were not stored.
    JobListEdit.Jobs[1].Cycles = 7;
    JobListEdit.EditedJob = 1;
    // The limits are applied before the fraction is cut off: 9999.9 is below ten thousand, passes
    // and is stored as 9999, while 10000 is refused.
    const struct {
        const char* name;
        const char* file;
        int event;
        const char* cycles;
        bool taken;
        int32_t stored;
    } cases[] = {
        {"nothing chosen", "", 0, "1", false, 7},
        {"ten thousand", "a.nc", 0, "10000", false, 7},
        {"zero", "a.nc", 0, "0", false, 7},
        {"missing file keeps the count", "gone.nc", 0, "3", false, 7},
        {"a half", "a.nc", 0, "0.5", true, 0},
        {"almost ten thousand", "a.nc", 0, "9999.9", true, 9999},
        {"comma", "a.nc", 0, "2,5", true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only a refusal opens a message, so an answer is scripted for those cases alone.
        if (!c.taken) op.Then(MrOk, {}, MsgDialogName);
        JobDialogInput in;
        in.file = *c.file ? dir.File(c.file) : "";
        in.eventIndex = c.event;
        in.cycles = c.cycles;
        EXPECT_EQ(TakeJobValues(in), c.taken);
        EXPECT_EQ(JobListEdit.Jobs[1].Cycles, c.stored);
        EXPECT_EQ(JobListEdit.Jobs[1].FileName, dir.File("a.nc"));
        // Puts the count back after an accepted value, so that each case starts from 7.
        JobListEdit.Jobs[1].Cycles = 7;
    }
    EXPECT_TRUE(test::Logged("Err:Repeat count(10000) out of range (1-9999)"));
}

// Opening and closing the dialog, even with Cancel, checks the list: a
// list whose jobs were added activates.
TEST_F(JobListTest, TheMenuChecksTheListWhateverClosedTheDialog) {
    Job(1).FileName = dir.File("a.nc");
    // A loaded program is needed to show that the check ran after the dialog, since an active list
    // drops it.
    NcLineList.Append("G0 X1");
    op.Then(MrCancel, {}, JobListDialogName);
    JoblistMNUClick();
    EXPECT_TRUE(RJobList.Active);
    EXPECT_EQ(RJobList.ViewTexts[1], "Soubor:a.nc");
    EXPECT_TRUE(NcLineList.Empty());
    EXPECT_TRUE(test::Logged("Usr:JobList End"));
}

// Grid rows are jobs, also past a job that holds both a file and an event,
// so Edit and Delete reach the job they show.
TEST_F(JobListTest, GridRowsStayInStepWithJobs) {
    // No PLC is loaded in this test, so the events show the text for a PLC that does not work in
    // place of their names.
    JobListEdit.Jobs = EmptyJobSlots();
    JobListEdit.Jobs[1].FileName = dir.File("a.nc");
    JobListEdit.Jobs[1].PlcEvent = 2;
    JobListEdit.Jobs[2].PlcEvent = 3;
    const std::vector<JobGridRow> rows = JobGridRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "Soubor:\"a.nc\" + Plc:\"PLC není funkční !!!");
    EXPECT_EQ(rows[0][1], "1x");
    EXPECT_EQ(rows[1][0], "Plc:\"PLC není funkční !!!");
    // Deleting moves the later jobs up by one. Without that a gap would remain, and saving a list
    // stops at the first empty slot.
    DeleteJob(1);
    EXPECT_EQ(JobListEdit.Jobs[1].PlcEvent, 3);
    EXPECT_TRUE(JobListEdit.Jobs[2].Empty());
}

}  // namespace
}  // namespace tolvex
