#include "gui/mainwindow/PlasmaSetDialog.h"

#include <gtest/gtest.h>

#include <QTest>

#include "gui/kit/QtOperator.h"
#include "mainwindow/plasma/PlasmaConfigKeep.h"
#include "mainwindow/plasma/PlasmaPanel.h"

namespace tolvex {
namespace {

struct PlasmaPanelScope {
    PlasmaPanelScope() {
        ResetPlasmaPanel();
        ResetPlasmaConfigKeep();
    }
    ~PlasmaPanelScope() {
        ResetPlasmaPanel();
        ResetPlasmaConfigKeep();
    }
};

QString CellText(const TPlasmaSetDialog& d, int r, int c) {
    const QTableWidgetItem* item = d.StrGridPlasmaSet->item(r, c);
    return item ? item->text() : QString();
}

// The grid shows the core's texts: the layers' names on showing, and a click
// on a cell is the core's edit, shown at once.
TEST(TPlasmaSetDialog, TheGridShowsTheLayersAndAClickEditsThroughTheCore) {
    PlasmaPanelScope scope;
    TPlasmaSetDialog d;
    d.resize(1000, 400);
    d.show();
    EXPECT_EQ(CellText(d, 1, 0), "T1");
    EXPECT_EQ(CellText(d, 64, 0), "T64");
    EXPECT_EQ(CellText(d, 0, 4).toStdString(), PlasmaGridHeader(4));
    QTableWidgetItem* thc = d.StrGridPlasmaSet->item(3, 4);
    ASSERT_NE(thc, nullptr);
    const QPoint at = d.StrGridPlasmaSet->visualItemRect(thc).center();
    QTest::mouseClick(d.StrGridPlasmaSet->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(CellText(d, 3, 4), "Ano");
    QTest::mouseClick(d.StrGridPlasmaSet->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(CellText(d, 3, 4), "Ne");

    // A change the core makes is shown when it says so.
    PlasmaGrid[5][1] = "3.000";
    GuiOperator().Show(Display::PlasmaGrid, "");
    EXPECT_EQ(CellText(d, 5, 1), "3.000");
}

// One arrow of the height control at a time; the torch and the heights
// take their displays.
TEST(TPlasmaSetDialog, TheStateShowsTheArrowTheTorchAndTheHeights) {
    PlasmaPanelScope scope;
    TPlasmaSetDialog d;
    d.show();
    struct Case {
        const char* state;
        bool up, down, ok;
    } cases[] = {{"1", true, false, false}, {"-1", false, true, false}, {"0", false, false, true}};
    for (const Case& c : cases) {
        GuiOperator().Show(Display::PlasmaAxis, c.state);
        EXPECT_EQ(d.ImgIndepZUp->isVisible(), c.up) << c.state;
        EXPECT_EQ(d.ImgIndepZDn->isVisible(), c.down) << c.state;
        EXPECT_EQ(d.ImgIndepZOk->isVisible(), c.ok) << c.state;
    }
    EXPECT_EQ(d.LbTorchState->text().toStdString(), TorchStateText(false));
    GuiOperator().Show(Display::TorchOn, "1");
    EXPECT_EQ(d.LbTorchState->text().toStdString(), TorchStateText(true));
    EXPECT_EQ(d.LbThcMax->text(), ThcHeightInitial);
    GuiOperator().Show(Display::TorchHeightMax, "4.250 (mm)");
    EXPECT_EQ(d.LbThcMax->text(), "4.250 (mm)");
    // The measured speed that the independent Z unit's samples give.
    EXPECT_EQ(d.LbThcVel->text(), ThcVelInitial);
    GuiOperator().Show(Display::PlasmaSpeed, "12.5 (mm/s)");
    EXPECT_EQ(d.LbThcVel->text(), "12.5 (mm/s)");
}

}  // namespace
}  // namespace tolvex
