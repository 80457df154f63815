/*
 * Runs the magazine manager, the new-tool dialog and the measuring choice as real windows under
 * the GUI operator. Each test sets up its state first, queues the input for the next modal window
 * and then makes the blocking call, whose answer and side effects are checked last. Widget values
 * that hold only while the window is open are copied out within the callback.
 */
#include "tools/SpindleTool.h"
#include "gui/tools/ToolMagDialog.h"

#include <gtest/gtest.h>

#include <QTest>

#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "machine/toolmanager/ToolManagerActions.h"
#include "config/records/PlcRecord.h"
#include "support/FormTest.h"
#include "support/LogLines.h"
#include "gui/tools/NewToolDialog.h"
#include "gui/tools/ToolMeaDialog.h"

namespace tolvex {
namespace {

// The manager shows the magazine, takes a typed work-point coordinate into
// its range at once and leaves with Esc (a failed PLC event skips the park).
TEST(ToolMagDialogForm, ShowsTheMagazineAndEditsTheWorkPoint) {
    test::FormTestState state;
    TToolMagDialog form;
    OperatorScope scope(GuiOperator());
    Glob.MaxToolPos = 3;
    Glob.RVymenaNastroje.AutomatickaVymena = 1;
    // Place 2 turns up in grid row 1, as rows count from 0: with MaxToolPos 3 there are three rows
    // and item(1, 1) reads T5.
    Glob.RVymenaNastroje.ToolsInMag[2] = 5;
    SpindleTool.AktTool = 5;
    Glob.WorkPoint = {50, 20, -10, 0};
    Glob.Limit[0] = {300, 300, -100, 360};
    QString tool, aktTool, status;
    int rows = 0;
    bool meaAkt = false;
    test::WhenModal([&] {
        rows = form.StrGRidToolNumPos->rowCount();
        tool = form.StrGRidToolNumPos->item(1, 1)->text();
        aktTool = form.LbAktTool->text();
        status = form.LbToolmagStatus->text();
        meaAkt = form.SBtnMeaToolAkt->isEnabled();
        QTest::mouseClick(form.LbWorkPt[0], Qt::LeftButton);
        // X starts at 50. The typed -5 lies below the range, so Return stores the lower end, 0,
        // and the label reads 0.0000.
        QTest::keyClicks(&form, "-5");
        QTest::keyClick(&form, Qt::Key_Return);
        // Set just before Escape so that leaving runs into an error text; the manager still closes
        // and the text is empty afterwards.
        RPlc.ErrorText = "event failed";
        QTest::keyClick(&form, Qt::Key_Escape);
    });

    AskToolManager();

    EXPECT_EQ(rows, 3);
    EXPECT_EQ(tool, "T5");
    EXPECT_EQ(aktTool, "T5");
    EXPECT_EQ(status, QString::fromUtf8("Připraven"));
    EXPECT_TRUE(meaAkt);
    EXPECT_EQ(Glob.WorkPoint.X, 0);
    EXPECT_EQ(form.LbWorkPt[0]->text(), "0.0000");
    EXPECT_TRUE(RPlc.ErrorText.empty());
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(test::Logged("Usr:WorkPoint EditX"));
    EXPECT_TRUE(test::Logged("Sys:ToolMagDg Close"));
    RPlc.ErrorText.clear();
}

// The new-tool dialog: manual and back restores the chosen place, an empty
// life disables OK, and OK answers what was set.
TEST(NewToolDialogForm, PlacementAndOk) {
    test::FormTestState state;
    TNewToolDialog form;
    OperatorScope scope(GuiOperator());
    Glob.MaxToolPos = 4;
    Glob.ReadToolComment = 1;
    Glob.RVymenaNastroje.AllowManTools = 1;
    NewToolForm f;
    f.positions = {"3", "4"};
    // Index 1 picks place 4 from the list. After the switch to manual and back, OK must return
    // that place as the list's single entry.
    f.positionIndex = 1;
    f.note = "vrták";
    // Starts as true so that a callback that did not run would fail the later check.
    bool okWithoutLife = true;
    QString manualList;
    test::WhenModal([&] {
        QTest::mouseClick(form.SBtnToolManual, Qt::LeftButton);
        manualList = form.CboxToolmagPos->currentText();
        QTest::mouseClick(form.SBtnToolAuto, Qt::LeftButton);
        // One Backspace is enough to empty the field, and the OK button's state is read before the
        // 5 is typed.
        QTest::keyClick(form.EditToolMaxLive, Qt::Key_Backspace);
        okWithoutLife = form.SbtnOk->isEnabled();
        QTest::keyClicks(form.EditToolMaxLive, "5");
        QTest::mouseClick(form.SbtnOk, Qt::LeftButton);
    });

    ASSERT_TRUE(AskNewTool(f));

    EXPECT_EQ(manualList, QString::fromUtf8("není"));
    EXPECT_FALSE(okWithoutLife);
    EXPECT_EQ(f.placement, ToolPlacement::Magazine);
    EXPECT_EQ(f.positions, std::vector<std::string>{"4"});
    EXPECT_EQ(f.maxLive, "5");
    EXPECT_EQ(f.note, "vrták");
}

// Asks the same form twice, with a callback queued for each question: the manual-tool button
// answers 3, closing the window answers 0.
TEST(ToolMeaDialogForm, AnswersTheChoice) {
    test::FormTestState state;
    TToolMeaDialog form;
    OperatorScope scope(GuiOperator());
    test::WhenModal([&] { QTest::mouseClick(form.SbtnManTool, Qt::LeftButton); });
    EXPECT_EQ(AskToolMeaChoice(), 3);
    EXPECT_TRUE(test::Logged("Usr:Man Tools"));
    test::WhenModal([&] { form.close(); });
    EXPECT_EQ(AskToolMeaChoice(), 0);
}

}  // namespace
}  // namespace tolvex
