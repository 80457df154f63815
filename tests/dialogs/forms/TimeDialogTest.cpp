/*
 * Sets the work times of two tools, asks the time dialog modally and checks the minutes shown for
 * each tool and their sum in a second grid.
 */
#include "gui/dialogs/TimeDialog.h"

#include <QTest>
#include <gtest/gtest.h>

#include "support/FormTest.h"
#include "gui/kit/QtOperator.h"
#include "machine/ProgramState.h"

namespace tolvex {
namespace {

TEST(TimeDialogForm, ShowsMinutesPerToolAndTheSum) {
    test::FormTestState state;
    Glob.RTool[3].JmNastroje = "Kontura";
    // The times the job run counted.
    ToolWorkTime[3] = 90;
    // The times are divided by 60: 90 shows as 1.500, and the sum is 120 / 60 = 2.000.
    ToolWorkTime[10] = 30;
    QWidget main;
    main.setGeometry(0, 0, 1024, 738);
    TTimeDialog form(&main);
    EXPECT_EQ(form.height(), 688);
    test::WhenModal([&] {
        // Row 0 holds the headings, so a tool's number is also its row.
        EXPECT_EQ(form.StrGrid->item(0, 0)->text(), "Nástroj/Hladina");
        EXPECT_EQ(form.StrGrid->item(3, 0)->text(), "T3 Kontura");
        EXPECT_EQ(form.StrGrid->item(3, 1)->text(), "   1.500");
        EXPECT_EQ(form.StrGrid->item(10, 0)->text(), "T10");
        EXPECT_EQ(form.StrGridSum->item(0, 1)->text(), "   2.000");
        EXPECT_EQ(form.SbtnOk->y(), form.height() - 36);
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    // Escape counts as OK here: the result is 1 and the log has Usr:OK.
    EXPECT_EQ(GuiOperator().Ask(Question{"TTimeDialog"}).result, 1);
    EXPECT_EQ(test::SysLines(),
              (std::vector<std::string>{"Sys:TimeRealDg Open", "Usr:OK", "Sys:TimeRealDg Close"}));
}

}  // namespace
}  // namespace tolvex
