#include "stats/forms/StatsDialog.h"

#include <gtest/gtest.h>

#include <QTest>

#include "app/forms/QtOperator.h"
#include "base/AppState.h"
#include "stats/StatsInit.h"
#include "stats/StatsPages.h"
#include "support/FormTest.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

// Asked by the main window's menu, the dialog fills its pages from the
// record and gives the activity mode back when it closes.
TEST(StatsDialogForm, ShowsTheRecordAndZoomsTheTraces) {
    test::FormTestState state;
    Rstatistic = TRstatistic{};
    SizeStatisticArrays(Rstatistic);
    for (int n = 0; n < kToolStatCount; ++n) Rstatistic.Tools[static_cast<size_t>(n)].Tool = n;
    Rstatistic.MtcCnt = 7;
    Rstatistic.Tools[9].UnloadCnt = 3;
    Rstatistic.UseIndepZStat = 1;
    TStatsDialog form;
    OperatorScope scope(GuiOperator());
    UiMode = UiIdle;
    int modeWhileOpen = -1;
    QString mtc, firstByChanges;
    bool plusEnabledAfterFour = true, plusEnabledAfterMinus = false;
    test::WhenModal([&] {
        modeWhileOpen = UiMode;
        mtc = form.Label("LbMtcCnt")->text();
        QTest::mouseClick(form.SortButtons[1], Qt::LeftButton);
        firstByChanges = form.StrGridToolsUse->item(1, 0)->text();
        for (int i = 0; i < 4; ++i) QTest::mouseClick(form.SbtnIndepZoomIn, Qt::LeftButton);
        plusEnabledAfterFour = form.SbtnIndepZoomIn->isEnabled();
        QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
        plusEnabledAfterMinus = form.SbtnIndepZoomIn->isEnabled();
        QTest::mouseClick(form.SbtnOk, Qt::LeftButton);
    });
    ShowStatsDialog();
    EXPECT_EQ(modeWhileOpen, UiStatsDialog);
    EXPECT_EQ(UiMode, UiIdle);
    EXPECT_EQ(mtc, "7");
    EXPECT_EQ(firstByChanges, "T9");
    EXPECT_FALSE(plusEnabledAfterFour);
    EXPECT_TRUE(plusEnabledAfterMinus);
    EXPECT_EQ(StatsDialogView.IndepZoomDivisor, 2);
    EXPECT_TRUE(test::Logged("Sys:MachineStatsDg Open"));
    EXPECT_TRUE(test::Logged("Usr:OK"));
    EXPECT_TRUE(test::Logged("Sys:StatsDg Close"));
    StatsDialogView = TStatsDialogView{};
    Rstatistic = TRstatistic{};
}

}  // namespace
}  // namespace tolvex
