/*
 * Opens the tool time table as a modal question and reads its cells while it stands open. Work
 * times are put into Glob before the question is asked, and the form is created before that. The
 * checks run from a callback, since Ask does not return until the dialog closes.
 */
#include "app/forms/TimeDialog.h"

#include <QTest>
#include <gtest/gtest.h>

#include "support/FormTest.h"
#include "app/forms/QtOperator.h"

namespace tolvex {
namespace {

TEST(TimeDialogForm, ShowsMinutesPerToolAndTheSum) {
    test::FormTestState state;
    Glob.RTool[3].Name = "Kontura";
    // Sixty units make one minute: 90 shows as 1.500, and 90 + 30 gives the sum 2.000.
    Glob.ToolWorkTime[3] = 90;
    Glob.ToolWorkTime[10] = 30;
    QWidget main;
    main.setGeometry(0, 0, 1024, 738);
    CreateTimeDialog(&main);
    EXPECT_EQ(TimeDialog->height(), 688);
    // Must be set up before Ask; the Escape at its end is what lets Ask return.
    test::WhenModal([] {
        EXPECT_EQ(TimeDialog->StrGrid->item(0, 0)->text(), "Nástroj/Hladina");
        EXPECT_EQ(TimeDialog->StrGrid->item(3, 0)->text(), "T3 Kontura");
        EXPECT_EQ(TimeDialog->StrGrid->item(3, 1)->text(), "   1.500");
        EXPECT_EQ(TimeDialog->StrGrid->item(10, 0)->text(), "T10");
        EXPECT_EQ(TimeDialog->StrGridSum->item(0, 1)->text(), "   2.000");
        EXPECT_EQ(TimeDialog->SbtnOk->y(), TimeDialog->height() - 36);
        QTest::keyClick(TimeDialog, Qt::Key_Escape);
    });
    // Escape counts as OK here: the answer is 1 and the log says "Usr:OK".
    EXPECT_EQ(GuiOperator().Ask(Question{"TTimeDialog"}).result, 1);
    EXPECT_EQ(test::SysLines(),
              (std::vector<std::string>{"Sys:TimeRealDg Open", "Usr:OK", "Sys:TimeRealDg Close"}));
    delete TimeDialog;
    TimeDialog = nullptr;
}

}  // namespace
}  // namespace tolvex
