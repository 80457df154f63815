#include "gui/settings/PlcEditorPage.h"

#include <QTest>
#include <gtest/gtest.h>

#include "plc/PlcDebugHooks.h"
#include "plc/PlcDebugView.h"
#include "config/records/PlcRecord.h"
#include "gui/plc/PlcDebugDialog.h"
#include "gui/settings/PlcEventPropDialog.h"
#include "support/FormTest.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

// Three events on the page, the record put back afterwards.
class PlcEditorPageForm : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = RPlc;
        RPlc.EventNames = {"Start", "Stop", "Park"};
        RPlc.EventBodies = {"SLEEP=0\r\n", "", "SLEEP=1\r\n"};
        RPlc.EventProps.assign(3, TPlcEventProps{});
        RPlc.SelectedEvent = -1;
        page.ShowPage();
    }
    void TearDown() override { RPlc = saved_; }

    void Click(int row) {
        QListWidgetItem* item = page.LBoxEventList->item(row);
        QTest::mouseClick(page.LBoxEventList->viewport(), Qt::LeftButton, {},
                          page.LBoxEventList->visualItemRect(item).center());
    }
    void Type(const QString& text) {
        page.MemoEventScript->setFocus();
        page.MemoEventScript->moveCursor(QTextCursor::End);
        const QStringList parts = text.split('\n');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0) QTest::keyClick(page.MemoEventScript, Qt::Key_Return);
            QTest::keyClicks(page.MemoEventScript, parts[i]);
        }
    }

    test::FormTestState state;
    test::ScriptedOperator op;
    OperatorScope scope{op};
    TPlcEditorPage page;

private:
    TRPlc saved_;
};

TEST_F(PlcEditorPageForm, TypingThenClickingAnotherEventStoresIntoTheFirst) {
    ASSERT_EQ(page.LBoxEventList->count(), 3);
    EXPECT_EQ(page.LBoxEventList->item(2)->text(), "2) Park");
    Click(0);
    EXPECT_EQ(page.LabMakro->text(), "Makro: 0-Start");
    EXPECT_EQ(page.MemoEventScript->toPlainText(), "SLEEP=0");
    Type("\nM1");
    Click(2);
    EXPECT_EQ(RPlc.EventBodies[0], "SLEEP=0\r\nM1\r\n");
    EXPECT_EQ(page.MemoEventScript->toPlainText(), "SLEEP=1");
    Click(0);
    EXPECT_EQ(page.MemoEventScript->toPlainText(), "SLEEP=0\nM1");
}

// The arrow keys choose an event as a click does: the editor follows the
// list, so what the test button runs, the export proposes and the properties
// show is the event whose text is on screen. A text the file would not keep
// is refused once and stays with its event.
TEST_F(PlcEditorPageForm, ArrowKeysChooseTheEventTheEditorShows) {
    Click(0);
    Type("\nM1");
    page.LBoxEventList->setFocus();
    QTest::keyClick(page.LBoxEventList, Qt::Key_Down);
    QTest::keyClick(page.LBoxEventList, Qt::Key_Down);
    ASSERT_EQ(page.LBoxEventList->currentRow(), 2);
    EXPECT_EQ(RPlc.SelectedEvent, 2);
    EXPECT_EQ(page.LabMakro->text(), "Makro: 2-Park");
    EXPECT_EQ(page.MemoEventScript->toPlainText(), "SLEEP=1");
    EXPECT_EQ(RPlc.EventBodies[0], "SLEEP=0\r\nM1\r\n");

    QTest::keyClick(page.LBoxEventList, Qt::Key_Up);
    Type("EndStop");
    op.Then(1, {}, "TTolvMsgDialog");
    page.LBoxEventList->setFocus();
    QTest::keyClick(page.LBoxEventList, Qt::Key_Up);
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(page.LBoxEventList->currentRow(), 1);
    EXPECT_EQ(RPlc.SelectedEvent, 1);
    EXPECT_EQ(page.MemoEventScript->toPlainText(), "EndStop");
    EXPECT_EQ(RPlc.EventBodies[1], "");
}

TEST_F(PlcEditorPageForm, ChangingTabStoresGridAndMemo) {
    Click(1);
    Type("M1");
    page.StrGridPlcPar->item(4, 1)->setText("12");
    page.PageControlPlc->setCurrentIndex(2);
    EXPECT_EQ(RPlc.EventBodies[1], "M1\r\n");
    EXPECT_EQ(RPlc.ParamValues[5], "12");
}

TEST_F(PlcEditorPageForm, PropertiesCancelKeepsOkWrites) {
    RPlc.EventProps[2] = {0, 1, 1, 0, 0};
    Click(2);
    for (const bool ok : {false, true}) {
        test::WhenModal([this, ok] {
            TPlcEventPropDialog& d = *page.PropDialog;
            EXPECT_EQ(d.LabEventProp->text(), "2) Park");
            EXPECT_TRUE(d.RbtnQuit->isChecked());
            EXPECT_TRUE(d.ChBoxIgnore->isChecked());
            d.ChBoxRetry->setChecked(true);
            d.RbtnIntr->setChecked(true);
            d.ChBoxAlwaysRun->setChecked(true);
            QTest::mouseClick(ok ? d.LabOk : d.LabCancel, Qt::LeftButton);
        });
        QTest::mouseClick(page.LabPlcEventProp, Qt::LeftButton);
        const TPlcEventProps& p = RPlc.EventProps[2];
        if (!ok) {
            EXPECT_EQ(p.Retry, 0);
            EXPECT_EQ(p.Quit, 1);
            EXPECT_EQ(p.AlwaysRun, 0);
        } else {
            EXPECT_EQ(p.Retry, 1);
            EXPECT_EQ(p.Ignore, 1);
            EXPECT_EQ(p.Quit, 0);
            EXPECT_EQ(p.CtrlRepeat, 0);
            EXPECT_EQ(p.AlwaysRun, 1);
        }
    }
}

TEST_F(PlcEditorPageForm, ExpandCoversTheListAndTheDialogsShowRestoresIt) {
    QTest::mouseClick(page.SbtnExpandPlcMacro, Qt::LeftButton);
    EXPECT_TRUE(page.Expanded());
    // Over the list's place, and clear of the key that takes it back and of
    // the page's edge (574 x 416 on the configuration dialog).
    const QRect expanded = page.MemoEventScript->geometry();
    EXPECT_TRUE(expanded.contains(page.LBoxEventList->geometry().topLeft()));
    EXPECT_FALSE(expanded.intersects(page.SbtnExpandPlcMacro->geometry()));
    EXPECT_TRUE(QRect(0, 0, 574, 416).contains(expanded));
    EXPECT_TRUE(page.LabEventList->isHidden());
    page.ShowPage();
    EXPECT_FALSE(page.Expanded());
    const QRect beside = page.MemoEventScript->geometry();
    EXPECT_FALSE(beside.intersects(page.LBoxEventList->geometry()));
    EXPECT_TRUE(QRect(0, 0, 574, 416).contains(beside));
}

TEST_F(PlcEditorPageForm, ExportWithNoSelectionIsRefused) {
    op.Then(1, {}, "TTolvMsgDialog");
    bool asked = false;
    page.ChooseFile = [&](bool, const std::string&, const std::string&, const std::string&) {
        asked = true;
        return std::string();
    };
    QTest::mouseClick(page.LabPlcEventExport, Qt::LeftButton);
    EXPECT_FALSE(asked);
    EXPECT_TRUE(op.Done());
}

// The wiring installs the debugger's core for the program's life; the
// window only registers what it shows, so its end leaves the core installed
// and later events find no window to call into.
TEST(PlcDebugDialogForm, RegistersWithTheProgramsDebuggerAndLeavesItInstalled) {
    test::FormTestState state;
    InstallPlcDebugger(&ProgramPlcDebugger());
    {
        TPlcDebugDialog dialog;
        EXPECT_EQ(&dialog.View(), &ProgramPlcDebugger());
        EXPECT_TRUE(ProgramPlcDebugger().HasDisplay());
        dialog.View().SetInUnitNum(8);
        dialog.Render();
        EXPECT_FALSE(dialog.SbtnNextInUnit->isEnabled());
        EXPECT_EQ(dialog.LbInUnit->text(), "AIO3");
        PlcDebug().Show();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(test::Logged("Sys:PLC debug Open"));
        QTest::mouseClick(dialog.SbtnPlcStep, Qt::LeftButton);
        EXPECT_EQ(RPlc.DebugStepDone, 1);
        RPlc.DebugStepDone = 0;
        dialog.close();
        EXPECT_FALSE(PlcDebug().Visible());
        // Closed, the window still is the one the next step opens.
        PlcDebug().Show();
        EXPECT_TRUE(dialog.isVisible());
        dialog.close();
    }
    EXPECT_EQ(&PlcDebug(), &ProgramPlcDebugger());
    EXPECT_FALSE(ProgramPlcDebugger().HasDisplay());
    // Later events reach the core only: nothing to show, nothing to wait for.
    PlcDebug().Show();
    PlcDebug().ShowEvent(0);
    PlcDebug().ShowLine(0, 1, "SLEEP=0", false, true, false);
    PlcDebug().WaitForStep();
    PlcDebug().Close();
    EXPECT_FALSE(PlcDebug().Visible());
    InstallPlcDebugger(nullptr);
}

}  // namespace
}  // namespace tolvex
