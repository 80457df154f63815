#include "mainwindow/jobfiles/JobNotes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/AppState.h"
#include "base/Log.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "machine/PlcSeam.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

class JobNotes : public testing::Test {
protected:
    void SetUp() override {
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(100);
        UiMode = UiIdle;
        InstallPlcEventRunner([this](int e) {
            events.push_back(e);
            return true;
        });
    }
    void TearDown() override { InstallPlcEventRunner({}); }

    test::TempProgDir dir;
    std::vector<int> events;
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

TEST(NotesFile, OfAJobAndOfNoJob) {
    EXPECT_EQ(NotesFileOf("/d/part.nc"), "/d/part.txt");
    EXPECT_EQ(NotesFileOf("/d.x/part"), "/d.x/part.txt");
    // A job that is itself a text file has no notes file: its notes would be itself.
    EXPECT_EQ(NotesFileOf("/d/part.TXT"), "");
}

TEST(NotesDialogKeys, EnterClosesOutsideTheMemoOnly) {
    EXPECT_TRUE(NotesDialogKeyCloses(KeyEscape, true));
    EXPECT_TRUE(NotesDialogKeyCloses(KeyEscape, false));
    EXPECT_TRUE(NotesDialogKeyCloses(KeyEnter, false));
    EXPECT_FALSE(NotesDialogKeyCloses(KeyEnter, true));
    EXPECT_FALSE(NotesDialogKeyCloses('a', false));
}

// The job's notes are shown and written back between events 188 and 189.
TEST_F(JobNotes, AJobsNotesAreShownAndWrittenBack) {
    dir.Write("part.nc", "G0 X1\n");
    dir.Write("part.txt", "clamp left\r\nuse T3\r\n");
    LoadedJob.JobFileName = dir.File("part.nc");
    op.Then(MrOk, "clamp right\nuse T3", NotesDialogName);
    NotesMNUClick();
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, "clamp left\nuse T3");
    EXPECT_EQ(dir.Read("part.txt"), "clamp right\r\nuse T3\r\n");
    EXPECT_EQ(events, (std::vector<int>{188, 189}));
    EXPECT_TRUE(test::Logged("Usr:NotesDg End"));
}

// An empty memo never empties a notes file, the general one included; a
// window no form shows writes nothing.
TEST_F(JobNotes, AnEmptyMemoNeverOverwritesTheNotes) {
    dir.Write("Poznamky.txt", "general\r\n");
    op.Then(MrOk, "", NotesDialogName);
    NotesMNUClick();
    EXPECT_EQ(op.questions[0].text, "general");
    EXPECT_EQ(dir.Read("Poznamky.txt"), "general\r\n");

    dir.Write("part.nc", "G0 X1\n");
    dir.Write("part.txt", "job\r\n");
    LoadedJob.JobFileName = dir.File("part.nc");
    op.Then(MrOk, "  \n", NotesDialogName);
    NotesMNUClick();
    EXPECT_EQ(dir.Read("part.txt"), "job\r\n");

    op.Then(MrCancel, "", NotesDialogName);
    NotesMNUClick();
    EXPECT_EQ(dir.Read("part.txt"), "job\r\n");
}

// A job without notes gets its notes file when the memo holds text.
TEST_F(JobNotes, TextForAJobWithoutNotesMakesItsFile) {
    dir.Write("part.nc", "G0 X1\n");
    LoadedJob.JobFileName = dir.File("part.nc");
    op.Then(MrOk, "first note", NotesDialogName);
    NotesMNUClick();
    EXPECT_EQ(op.questions[0].text, "");
    EXPECT_EQ(dir.Read("part.txt"), "first note\r\n");
}

// After a load the notes open only with the setting and a notes file.
TEST_F(JobNotes, AfterALoadOnlyWithTheSettingAndNotes) {
    dir.Write("part.nc", "G0 X1\n");
    LoadedJob.JobFileName = dir.File("part.nc");
    Glob.ShowNotes = 1;
    ShowNotesAfterLoad();
    EXPECT_TRUE(op.questions.empty());
    dir.Write("part.txt", "n\r\n");
    Glob.ShowNotes = 0;
    ShowNotesAfterLoad();
    EXPECT_TRUE(op.questions.empty());
    Glob.ShowNotes = 1;
    op.Then(MrOk, "n", NotesDialogName);
    ShowNotesAfterLoad();
    EXPECT_TRUE(op.Done());
}

}  // namespace
}  // namespace tolvex
