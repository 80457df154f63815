/*
 * Drives the G-code editor from opening to closing against a real file in a temporary directory.
 * OpenGcodeEditor blocks until the dialog closes, so the typing and clicks run from a WhenModal
 * callback, and OK needs a second one for the confirmation. The memo holds plain line feeds while
 * the file has CR LF.
 */
#include "gui/job/EditGcodeDialog.h"

#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/EntryDialogs.h"
#include "gui/dialogs/ConfirmDialog.h"
#include "gui/kit/QtOperator.h"
#include "job/program/GcodeEditor.h"
#include "support/FormTest.h"
#include "support/TempProgDir.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

// The editor and its confirmation reached through the seam, with the main
// window's reload recorded.
class EditGcodeForm : public testing::Test {
protected:
    EditGcodeForm() : scope_(GuiOperator()) {
        LoadedJob.JobFileName = dir.File("part.nc");
        dir.Write("part.nc", "G0 X1\r\nM30\r\n");
        InstallReload3D([this](const std::string& path) { reloads.push_back(path); });
    }
    // The hook holds this fixture's address, so it must go before the fixture does.
    ~EditGcodeForm() override { InstallReload3D({}); }

    // A line typed at the top of the memo.
    void TypeLine(const QString& text) {
        // From the start of the text, the typed line and Return push the old first line down to
        // second place.
        editor.MemoCodeList->moveCursor(QTextCursor::Start);
        QTest::keyClicks(editor.MemoCodeList, text);
        QTest::keyClick(editor.MemoCodeList, Qt::Key_Return);
    }
    // Clicks OK with the confirmation's answer queued.
    void OkAnswering(TPictureButton* confirmButton) {
        // Queued before the click on OK, which does not return until the confirmation is answered.
        test::WhenModal([confirmButton] { QTest::mouseClick(confirmButton, Qt::LeftButton); });
        QTest::mouseClick(editor.SbtnOk, Qt::LeftButton);
    }

    test::FormTestState state;
    test::TempProgDir dir;
    TEditGcodeDialog editor;
    TConfirmDialog confirm;
    std::vector<std::string> reloads;

private:
    OperatorScope scope_;
};

TEST_F(EditGcodeForm, OkWritesTheEditsKeepsTheBackupAndReloads) {
    test::WhenModal([&] {
        EXPECT_EQ(editor.windowTitle(), "Editace G-kódu:part.nc");
        EXPECT_EQ(editor.MemoCodeList->toPlainText(), "G0 X1\nM30\n");
        TypeLine("G4 P1");
        OkAnswering(confirm.SbtnOk);
    });
    OpenGcodeEditor();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(dir.Read("part.nc"), "G4 P1\r\nG0 X1\r\nM30\r\n");
    EXPECT_EQ(dir.Read("part.nc.bak"), "G0 X1\r\nM30\r\n");
    // Exactly one reload is expected, with the job's full path.
    EXPECT_EQ(reloads, std::vector<std::string>{LoadedJob.JobFileName});
    EXPECT_EQ(UiMode, 0);
}

TEST_F(EditGcodeForm, NoKeepsTheDialogOpenWithTheEdits) {
    test::WhenModal([&] {
        TypeLine("G4 P1");
        OkAnswering(confirm.SbtnCancel);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.MemoCodeList->toPlainText(), "G4 P1\nG0 X1\nM30\n");
        // The dialog is still open after No, so it must be cancelled for OpenGcodeEditor to
        // return.
        QTest::mouseClick(editor.SbtnCancel, Qt::LeftButton);
    });
    OpenGcodeEditor();
    EXPECT_EQ(dir.Read("part.nc"), "G0 X1\r\nM30\r\n");
    EXPECT_FALSE(dir.Exists("part.nc.bak"));
    EXPECT_TRUE(reloads.empty());
    EXPECT_TRUE(test::Logged("Sys:EditGcodeDg Close:Cancel"));
}

TEST_F(EditGcodeForm, RereadDiscardsTheEditsAndCancelLeavesTheFile) {
    test::WhenModal([&] {
        TypeLine("G4 P1");
        QTest::mouseClick(editor.SbtnReread, Qt::LeftButton);
        EXPECT_EQ(editor.MemoCodeList->toPlainText(), "G0 X1\nM30\n");
        // A second edit after the reread, so that Cancel too has something to discard.
        TypeLine("G4 P2");
        QTest::mouseClick(editor.SbtnCancel, Qt::LeftButton);
    });
    OpenGcodeEditor();
    EXPECT_EQ(dir.Read("part.nc"), "G0 X1\r\nM30\r\n");
    EXPECT_TRUE(reloads.empty());
    EXPECT_TRUE(test::Logged("Usr:Reread"));
}

}  // namespace
}  // namespace tolvex
