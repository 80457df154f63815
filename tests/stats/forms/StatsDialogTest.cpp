#include "gui/stats/StatsDialog.h"

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <map>
#include <QTest>

#include "gui/kit/QtOperator.h"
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

// The page list: a click on an item and the arrow keys show its page, and
// the dialog reopens on the page it was left on.
TEST(StatsDialogForm, ThePageListShowsEveryPageByClickAndByKeys) {
    test::FormTestState state;
    Rstatistic = TRstatistic{};
    SizeStatisticArrays(Rstatistic);
    TStatsDialog form;
    OperatorScope scope(GuiOperator());
    std::vector<int> byClick, byKeys;
    test::WhenModal([&] {
        QListWidget* list = form.LBoxTabs;
        for (int row = 0; row < list->count(); ++row) {
            const QRect item = list->visualItemRect(list->item(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
            byClick.push_back(form.PageControl->currentIndex());
        }
        list->setFocus();
        for (int row = list->count() - 1; row > 0; --row) {
            QTest::keyClick(list, Qt::Key_Up);
            byKeys.push_back(form.PageControl->currentIndex());
        }
        QTest::keyClick(list, Qt::Key_Down);
        QTest::mouseClick(form.SbtnOk, Qt::LeftButton);
    });
    ShowStatsDialog();
    ASSERT_EQ(byClick.size(), static_cast<size_t>(kStatsPageCount));
    for (int row = 0; row < kStatsPageCount; ++row) EXPECT_EQ(byClick[static_cast<size_t>(row)], row);
    for (size_t i = 0; i < byKeys.size(); ++i) EXPECT_EQ(byKeys[i], kStatsPageCount - 2 - static_cast<int>(i));
    EXPECT_EQ(StatsDialogView.ActivePage, 1);
    StatsDialogView = TStatsDialogView{};
    Rstatistic = TRstatistic{};
}

// The probe plot's minimum, maximum and scale are captioned with the
// dialog's own words, each just left of its value.
TEST(StatsDialogForm, TheProbePlotValuesAreCaptioned) {
    test::FormTestState state;
    Rstatistic = TRstatistic{};
    SizeStatisticArrays(Rstatistic);
    TStatsDialog form;
    OperatorScope scope(GuiOperator());
    std::map<std::string, QString> shown;
    const std::pair<const char*, const char*> captions[] = {
        {"LabPCharMinErr", "LbPCharMinErr"}, {"LabPcharMaxErr", "LbPCharMaxErr"}, {"LabPcharScale", "LbPcharScale"}};
    test::WhenModal([&] {
        for (const auto& [caption, value] : captions) {
            auto* label = form.findChild<QLabel*>(caption);
            QLabel* v = form.Label(value);
            if (!label || !v) continue;
            auto* grid = qobject_cast<QGridLayout*>(v->parentWidget()->layout());
            int row = 0, col = 0, rows = 0, cols = 0;
            grid->getItemPosition(grid->indexOf(v), &row, &col, &rows, &cols);
            QLayoutItem* left = col > 0 ? grid->itemAtPosition(row, col - 1) : nullptr;
            if (left && left->widget() == label) shown[caption] = label->text();
        }
        QTest::mouseClick(form.SbtnOk, Qt::LeftButton);
    });
    ShowStatsDialog();
    EXPECT_EQ(shown["LabPCharMinErr"], "Min, chyba");
    EXPECT_EQ(shown["LabPcharMaxErr"], "Max. chyba");
    EXPECT_EQ(shown["LabPcharScale"], QString::fromUtf8("Měřítko"));
    Rstatistic = TRstatistic{};
}

// Each value shows beside its caption, a word the operator reads, not a
// piece of the value's own name ("bRefgrafFrom", "RefDataRange").
TEST(StatsDialogForm, EveryValueHasAReadableCaption) {
    test::FormTestState state;
    TStatsDialog form;
    std::map<QString, QString> captions;
    for (QLabel* value : form.findChildren<QLabel*>()) {
        auto* grid = value->parentWidget() ? qobject_cast<QGridLayout*>(value->parentWidget()->layout()) : nullptr;
        const int at = grid ? grid->indexOf(value) : -1;
        if (value->objectName().isEmpty() || at < 0) continue;
        int row = 0, col = 0, rows = 0, cols = 0;
        grid->getItemPosition(at, &row, &col, &rows, &cols);
        QLayoutItem* left = col > 0 ? grid->itemAtPosition(row, col - 1) : nullptr;
        auto* caption = left ? qobject_cast<QLabel*>(left->widget()) : nullptr;
        // A caption is named after its value for the language file (an axis's
        // letter or a unit is not named); another value left of it is no caption.
        if (!caption || (!caption->objectName().isEmpty() && caption->objectName() != "Lab" + value->objectName()))
            continue;
        captions[value->objectName()] = caption->text();
        // An axis's letter ("X2") ends its value's name and is its caption too.
        EXPECT_FALSE(caption->text().size() > 2 && value->objectName().endsWith(caption->text()))
            << value->objectName().toStdString() << " shows \"" << caption->text().toStdString() << "\"";
    }
    const std::pair<const char*, const char*> shown[] = {
        {"LabRefgrafFrom", "Od"},           {"LbRefCnt2", "Počet referencí"}, {"LbmaxDist", "Max. rozdíl"},
        {"LbMinSum", "Min. součet"},        {"LbSpindleTime2", "Doba běhu vřetena"},
        {"LbMaxSpinSpd", "Max. otáčky"},    {"LbPosLim", "Poloha nahoře"}};
    for (const auto& [name, caption] : shown) EXPECT_EQ(captions[name], QString::fromUtf8(caption)) << name;
}

}  // namespace
}  // namespace tolvex
