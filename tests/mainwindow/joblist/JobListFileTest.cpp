/*
 * Checks the text form of a job list by writing small list files into a temporary folder, loading
 * them into job slots and looking at which slots are filled. A FileName line or a usable PlcEvent
 * line opens a new job, and the option lines below a file belong to that job. Saving goes the
 * other way, and one test makes the full round trip. Slots count from 1, and a failed read or
 * write opens a message that needs a scripted answer.
 */
#include "mainwindow/joblist/JobListFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/MessageBox.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

class JobListFile : public ::testing::Test {
protected:
    void SetUp() override {
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(400);
    }
};

// Slot numbers start at 1, as in the list itself; the index is not checked, so i must lie within
// the slots.
const RJobListItem& Job(const JobSlots& jobs, int i) { return jobs[static_cast<size_t>(i)]; }

// Counts the filled slots wherever they stand, so a gap does not end the count; slot 0 is left
// out.
int Count(const JobSlots& jobs) {
    int n = 0;
    for (int i = 1; i <= JobListSize; ++i) n += !Job(jobs, i).Empty();
    return n;
}

// What the reader makes of single lines after a file job's line.
TEST_F(JobListFile, TheReaderTakesOnlyUsableEvents) {
    // The file line always gives one job, so a total of 2 means the event line was accepted and 1
    // that it was dropped. The event value is compared only when the total is 2; the -1 in the
    // refused rows is a filler.
    const struct {
        const char* name;
        const char* line;
        int jobs;
        int32_t event;
    } cases[] = {
        {"negative event", "PlcEvent=-3", 1, -1},
        {"not a number", "PlcEvent=abc", 1, -1},
        {"event", "PlcEvent=7", 2, 7},
        {"fraction truncated", "PlcEvent=4.9", 2, 4},
        {"comma", "plcevent=4,5", 2, 4},
    };
    test::TempProgDir dir;
    dir.Write("a.nc", "G0 X0\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("l.yjf", ";TolvMill joblist file\r\nFileName=" + dir.File("a.nc") + "\r\n" + c.line + "\r\n");
        JobSlots jobs;
        LoadJobList(dir.File("l.yjf"), jobs);
        EXPECT_EQ(Count(jobs), c.jobs);
        if (c.jobs == 2) {
            EXPECT_EQ(Job(jobs, 2).PlcEvent, c.event);
            EXPECT_EQ(Job(jobs, 2).JobState, JobPending);
        }
    }
}

TEST_F(JobListFile, FlagsAndCyclesApplyToTheJobBeforeThem) {
    test::TempProgDir dir;
    dir.Write("a.nc", "G0 X0\r\n");
    // The first Cycles line stands before any file and so has no job to change; its 5 shows up in
    // neither job. Keys are accepted in either case and with leading blanks, while the blank after
    // ByOneTool=TRUE spoils the value.
    dir.Write("l.yjf", "  Cycles=5\r\nfilename=" + dir.File("a.nc") +
                           "\r\n  firsttc=true\r\n  ByOneTool=TRUE \r\n  ShowNotes=true\r\n  Cycles=0\r\n"
                           "FileName=" + dir.File("a.nc") + "\r\n  FirstTc=FALSE\r\n  Cycles=x\r\n");
    JobSlots jobs;
    LoadJobList(dir.File("l.yjf"), jobs);
    ASSERT_EQ(Count(jobs), 2);
    EXPECT_EQ(Job(jobs, 1).FileName, dir.File("a.nc")) << "paths keep their case";
    EXPECT_TRUE(Job(jobs, 1).FirstTc);
    EXPECT_FALSE(Job(jobs, 1).ByOneTool) << "a trailing blank is no TRUE";
    EXPECT_TRUE(Job(jobs, 1).ShowNotes);
    EXPECT_EQ(Job(jobs, 1).Cycles, 0) << "the reader accepts 0";
    EXPECT_FALSE(Job(jobs, 2).FirstTc);
    EXPECT_EQ(Job(jobs, 2).Cycles, 1) << "an unreadable count leaves it";
}

// A job with both a file and an event is written as a file block and an
// event line, and read back as two jobs; saving stops at the first empty slot.
TEST_F(JobListFile, AFileAndEventJobReadsBackAsTwoJobs) {
    test::TempProgDir dir;
    JobSlots jobs = EmptyJobSlots();
    jobs[1].FileName = dir.File("a.nc");
    jobs[1].PlcEvent = 12;
    jobs[1].Cycles = 3;
    jobs[1].ByOneTool = true;
    jobs[3].PlcEvent = 5;  // behind an empty slot: not written
    // The text holds the flags even when they are FALSE, and the event follows the file's options
    // as a line of its own, without options.
    EXPECT_EQ(JobListText(jobs), ";TolvMill joblist file\r\nFileName=" + dir.File("a.nc") +
                                     "\r\n  FirstTc=TRUE\r\n  ByOneTool=TRUE\r\n  Cycles=3\r\n  ShowNotes=FALSE\r\n"
                                     "PlcEvent=12\r\n");
    ASSERT_TRUE(SaveJobList(dir.File("l.yjf"), jobs));
    JobSlots back;
    LoadJobList(dir.File("l.yjf"), back);
    ASSERT_EQ(Count(back), 2);
    EXPECT_EQ(Job(back, 1).FileName, dir.File("a.nc"));
    // An event of -1 marks a job without one: the 12 has moved to slot 2, while the count and the
    // flags stay with the file.
    EXPECT_EQ(Job(back, 1).PlcEvent, -1);
    EXPECT_EQ(Job(back, 1).Cycles, 3);
    EXPECT_TRUE(Job(back, 1).ByOneTool);
    EXPECT_TRUE(Job(back, 2).FileName.empty());
    EXPECT_EQ(Job(back, 2).PlcEvent, 12);
}

// Loading starts from an empty list, finds a path an older program wrote
// upper-cased, and refuses a path with a drive letter.
TEST_F(JobListFile, LoadingEmptiesTheListAndFindsPathsOnLinux) {
    test::TempProgDir dir;
    dir.Write("Deska.nc", "G0 X0\r\n");
    // Only the file name differs in case from the one on disk, so on a case-sensitive file system
    // the path as written does not exist.
    std::string upper = dir.File("DESKA.NC");
    dir.Write("l.yjf", "FileName=c:\\jobs\\a.nc\r\n  Cycles=4\r\nFileName=" + upper + "\r\n");
    JobSlots jobs = EmptyJobSlots();
    // A job far behind the loaded ones: if loading overwrote only the slots it needs, this one
    // would survive and the count would be 2.
    jobs[5].PlcEvent = 9;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(MrOk, {}, "TTolvMsgDialog");
    LoadJobList(dir.File("l.yjf"), jobs);
    ASSERT_EQ(Count(jobs), 1);
    EXPECT_EQ(Job(jobs, 1).FileName, dir.File("Deska.nc"));
    EXPECT_EQ(Job(jobs, 1).Cycles, 1) << "the refused job's count lands nowhere";
    EXPECT_TRUE(test::LoggedWith("drive letter in c:\\jobs\\a.nc"));
}

TEST_F(JobListFile, ReadAndWriteFailuresAreReported) {
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    // One answer for the failed read and one for the failed write, used in that order.
    op.Then(MrOk, {}, "TTolvMsgDialog").Then(MrOk, {}, "TTolvMsgDialog");
    JobSlots jobs = EmptyJobSlots();
    LoadJobList(dir.File("missing.yjf"), jobs);
    EXPECT_TRUE(test::LoggedWith("Err:Joblist read FAILED (" + dir.File("missing.yjf") + ")"));
    jobs[1].PlcEvent = 1;
    // The parent folders do not exist, so the file cannot be created there.
    EXPECT_FALSE(SaveJobList(dir.File("no/such/folder/l.yjf"), jobs));
    EXPECT_TRUE(test::LoggedWith("Err:JobList write FAILED"));
    ASSERT_EQ(op.questions.size(), 2u);
}

}  // namespace
}  // namespace tolvex
