#include "gui/mainwindow/NotesDialog.h"

#include <QTest>
#include <gtest/gtest.h>

#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "support/FormTest.h"
#include "support/TempProgDir.h"
#include "mainwindow/jobfiles/JobNotes.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

// The notes window reached through the menu's routine, the notes file on disk.
class NotesForm : public testing::Test {
protected:
    NotesForm() : scope_(GuiOperator()) {
        dir.Write("part.nc", "G0 X1\n");
        dir.Write("part.txt", "clamp left\r\n");
        LoadedJob.JobFileName = dir.File("part.nc");
    }

    test::FormTestState state;
    test::TempProgDir dir;
    TNotesDialog notes;

private:
    OperatorScope scope_;
};

// Enter in the memo starts a new line; OK writes the memo back.
TEST_F(NotesForm, EnterInTheMemoIsANewLineAndOkWrites) {
    test::WhenModal([&] {
        EXPECT_EQ(notes.MemoNotes->toPlainText(), "clamp left");
        notes.MemoNotes->moveCursor(QTextCursor::End);
        QTest::keyClick(notes.MemoNotes, Qt::Key_Return);
        QTest::keyClicks(notes.MemoNotes, "use T3");
        EXPECT_TRUE(notes.isVisible());
        QTest::mouseClick(notes.SbtnOk, Qt::LeftButton);
    });
    NotesMNUClick();
    EXPECT_FALSE(notes.isVisible());
    EXPECT_EQ(dir.Read("part.txt"), "clamp left\r\nuse T3\r\n");
}

// Esc in the memo closes the window, the notes kept as they were typed.
TEST_F(NotesForm, EscInTheMemoCloses) {
    test::WhenModal([&] {
        notes.MemoNotes->setPlainText("clamp right");
        QTest::keyClick(notes.MemoNotes, Qt::Key_Escape);
    });
    NotesMNUClick();
    EXPECT_FALSE(notes.isVisible());
    EXPECT_EQ(dir.Read("part.txt"), "clamp right\r\n");
}

}  // namespace
}  // namespace tolvex
