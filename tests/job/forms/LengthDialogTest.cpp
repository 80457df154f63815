/*
 * Checks that the length window computes its estimate on showing, from the program in the global
 * NcLineList, and that Escape closes it.
 */
#include "gui/job/LengthDialog.h"

#include <QTest>
#include <gtest/gtest.h>

#include "gui/kit/QtOperator.h"
#include "cam/JobSetValues.h"
#include "config/Glob.h"
#include "job/program/NcProgram.h"
#include "support/FormTest.h"

namespace tolvex {
namespace {

// The window computes the estimate of the loaded program when it shows.
TEST(LengthDialogForm, ShowsTheEstimateOfTheLoadedProgram) {
    test::FormTestState state;
    Glob.DefaultPosuv = 5;
    NcLineList.Append("T2");
    NcLineList.Append("G1 X300");
    QWidget main;
    main.setGeometry(0, 0, 1024, 738);
    TLengthDialog form(&main);
    test::WhenModal([&] {
        EXPECT_EQ(form.StrGrid->item(1, 0)->text(), "Hladina");
        // Tool 2 sits in row 3. Its 300 at the default feed of 5 takes 60 s, shown as 1.000
        // minute, and the sum is the same, this being the only move.
        EXPECT_EQ(form.StrGrid->item(3, 1)->text(), "  300.000");
        EXPECT_EQ(form.StrGrid->item(3, 3)->text(), "    1.000");
        EXPECT_EQ(form.StrGridSum->item(0, 6)->text(), "    1.000");
        EXPECT_EQ(form.SbtnOk->y(), form.height() - 36);
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    EXPECT_EQ(GuiOperator().Ask(Question{"TLengthDialog"}).result, 1);
    // The program is global and would otherwise stay for later tests.
    NcLineList.Clear();
    EXPECT_EQ(test::SysLines().front(), "Sys:TimeAproxDg Open");
    EXPECT_EQ(test::SysLines().back(), "Sys:TimeAproxDg Close");
}

}  // namespace
}  // namespace tolvex
