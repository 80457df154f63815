/*
 * Runs the 2D and the program save with a scripted operator, then checks the file on disk, the log
 * and LoadedJob.JobFileName. Answers are queued in op before a command is called, because the
 * command asks its dialogs while it runs. Every fixture test starts with one point in the drawing
 * and an empty NcLineList. These lists are globals, so they are emptied again afterwards.
 */
#include "mainwindow/common/MainTexts.h"
#include "mainwindow/jobfiles/JobSaves.h"

#include <gtest/gtest.h>

#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/NcProgram.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "mainwindow/jobfiles/JobFileDialogs.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

class JobSaves : public testing::Test {
protected:
    void SetUp() override {
        InitMainTexts();
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(200);
        UiMode = UiIdle;
        NcLineList.Clear();
        // One point is enough to give the 2D save a drawing to write; the tests that save
        // hand-made program lines free it first.
        TEnPoint::CreatePoint({1, 2}, 1, DrawingList.Head, DrawingList.Tail);
    }
    // No drawing or program is left for the next test.
    void TearDown() override {
        FreeJobLists();
        NcLineList.Clear();
    }
    void Choose(const std::string& file) { op.Then(MrOk, file, SaveDialogName); }

    test::TempProgDir dir;
    test::ScriptedOperator op;
    // Declared after op, so it is destroyed before the operator it refers to.
    OperatorScope scope{op};
};

// An empty result stands for a refused name. The extension is compared without regard to case and
// the chosen spelling is kept, so part.YDF stays as it is. A dot in a folder name does not count:
// /d.x/part still gets .ydf.
TEST(SaveFileName, DefaultExtensionAndWrongOnes) {
    struct Case {
        const char* chosen;
        const char* expected;
    } const cases[] = {
        {"/d/part", "/d/part.ydf"},      {"/d/part.ydf", "/d/part.ydf"}, {"/d/part.YDF", "/d/part.YDF"},
        {"/d/part.nc", ""},              {"/d.x/part", "/d.x/part.ydf"},
    };
    for (const Case& c : cases) EXPECT_EQ(SaveFileName(c.chosen, ".ydf"), c.expected) << c.chosen;
}

// "part" is written as part.ydf, and the job keeps the folder it now has.
TEST_F(JobSaves, ANameWithoutExtensionIsWrittenAsYdfAndTheJobKeepsItsFolder) {
    Glob.DataDir2D = dir.Path();
    Choose(dir.File("part"));
    Save2DMnuClick();
    EXPECT_TRUE(op.Done());
    EXPECT_TRUE(dir.Exists("part.ydf"));
    EXPECT_EQ(LoadedJob.JobFileName, dir.File("part.ydf"));
    EXPECT_EQ(op.questions[0].text, "Uložit 2D jako");
    EXPECT_EQ(op.questions[0].items[1], "Yarvil Data Format (*.ydf)|*.ydf");
    EXPECT_TRUE(test::Logged("Sys:Data2D Save=" + dir.File("part.ydf")));
    EXPECT_TRUE(test::Logged("Usr:Save 2D End"));
    EXPECT_EQ(UiMode, UiIdle);
}

// Another extension is refused; an existing file is overwritten only on Yes.
TEST_F(JobSaves, AWrongExtensionAndARefusedOverwriteSaveNothing) {
    LoadedJob.JobFileName = "kept";
    Choose(dir.File("part.dxf"));
    // Answers the message box that reports the wrong extension; it is queued second because it
    // comes after the save dialog.
    op.Then(MrOk, {}, MsgDialogName);
    Save2DMnuClick();
    EXPECT_EQ(op.TextsOf(MsgDialogName), std::vector<std::string>{Msg(4)});
    EXPECT_TRUE(test::Logged("Err:Data2D Save ext"));
    EXPECT_EQ(LoadedJob.JobFileName, "kept");

    dir.Write("part.ydf", "old");
    Choose(dir.File("part.ydf"));
    op.Then(MrNo, {}, ConfirmDialogName);
    Save2DMnuClick();
    EXPECT_EQ(dir.Read("part.ydf"), "old");
    EXPECT_TRUE(test::Logged("Usr:Overwrite=No"));
    // op keeps the questions of both halves, so a count of one also shows that the refused .dxf
    // never reached the overwrite question. ASSERT guards the index below.
    ASSERT_EQ(op.TextsOf(ConfirmDialogName).size(), 1u);
    EXPECT_EQ(op.TextsOf(ConfirmDialogName)[0], Msg(11) + ":\r\n" + dir.File("part.ydf") + "\r\n\r\n" + Msg(12));
    EXPECT_EQ(LoadedJob.JobFileName, "kept");
}

// The program save writes the drawing's program made anew, line by line.
TEST_F(JobSaves, TheProgramSaveWritesTheGeneratedProgram) {
    // Removes the point made by SetUp, leaving the two appended lines as the only program content.
    FreeJobLists();
    NcLineList.Append("G0 X1");
    NcLineList.Append("M30");
    Choose(dir.File("out"));
    Save3DMnuClick();
    EXPECT_EQ(dir.Read("out.nc"), "G0 X1\r\nM30\r\n");
    EXPECT_EQ(LoadedJob.JobFileName, dir.File("out.nc"));

    // The job name still holds out.nc from the first save, which lets the last check show that an
    // empty program leaves it alone.
    NcLineList.Clear();
    Choose(dir.File("empty.nc"));
    Save3DMnuClick();
    EXPECT_FALSE(dir.Exists("empty.nc"));
    EXPECT_TRUE(test::Logged("Sys:no data to save"));
    EXPECT_EQ(LoadedJob.JobFileName, dir.File("out.nc"));
}

// The save dialogs take their titles from the language file's "[MainForm]".
TEST_F(JobSaves, TheSaveDialogsTitlesFollowTheLanguageFile) {
    ApplyMainTextLine("STRSAVEDG2D", "Save 2D as");
    ApplyMainTextLine("STRSAVEDG3D", "Save 3D as");
    op.Then(MrCancel, {}, SaveDialogName).Then(MrCancel, {}, SaveDialogName);
    Save2DMnuClick();
    Save3DMnuClick();
    // The built-in titles come back before the ASSERT, which would leave the test on failure and
    // skip this call.
    InitMainTexts();
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[0].text, "Save 2D as");
    EXPECT_EQ(op.questions[1].text, "Save 3D as");
}

// A program file that cannot be written is reported and leaves no file.
TEST_F(JobSaves, AnUnwritableProgramIsReported) {
    FreeJobLists();
    NcLineList.Append("G0 X1");
    LoadedJob.JobFileName = dir.File("loaded.nc");
    // The folder "missing" is never created, so the file cannot be opened for writing.
    Choose(dir.File("missing/out.nc"));
    op.Then(MrOk, {}, MsgDialogName);
    Save3DMnuClick();
    EXPECT_EQ(op.TextsOf(MsgDialogName), std::vector<std::string>{Msg(351) + dir.File("missing/out.nc")});
    // The text is compared only up to "ErCode:", which keeps the test independent of the error
    // number.
    EXPECT_TRUE(test::LoggedWith("Err:NC write FAILED (" + dir.File("missing/out.nc") + ") ErCode:"));
    // The job keeps the file it was loaded from.
    EXPECT_EQ(LoadedJob.JobFileName, dir.File("loaded.nc"));
}

}  // namespace
}  // namespace tolvex
