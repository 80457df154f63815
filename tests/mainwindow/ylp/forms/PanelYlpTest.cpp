#include "gui/mainwindow/PanelYlp.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QTest>
#include <vector>

#include "gui/kit/QtOperator.h"
#include "cam/JobSetValues.h"
#include "config/Glob.h"
#include "machine/moves/PointMoveSeam.h"
#include "support/FormTest.h"
#include "support/TempProgDir.h"
#include "mainwindow/common/MainTexts.h"
#include "base/Operator.h"
#include "mainwindow/ylp/YlpScreen.h"
#include "mainwindow/ServiceMenus.h"
#include "gui/mainwindow/MainForm.h"
#include "gui/mainwindow/PanelSet.h"
#include "mainwindow/panel/MainPanelView.h"
#include "mainwindow/ylp/YlpTables.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/Entities.h"
#include "job/program/LoadedJob.h"
#include <QLineEdit>

namespace tolvex {
namespace {

// The screen as the start-up's step sets it up on a window of its own.
struct Screen {
    test::FormTestState state;
    test::TempProgDir dir;
    QMainWindow window;
    TPanelYlp* panel;
    OperatorScope scope{GuiOperator()};
    Screen() {
        InitMainTexts();
        Glob.GUItype = 1;
        window.resize(1200, 900);
        panel = new TPanelYlp(&window, nullptr);
        window.show();
        GuiOperator().Show(Display::YlpInit, "");
    }
    ~Screen() {
        SetValues = TJobSetValues{};
        ResetYlpScreen();
    }
};

TEST(PanelYlpForm, ArrowsSelectAndEnterRunsTheAction) {
    Screen s;
    EXPECT_TRUE(s.panel->isVisible());
    EXPECT_TRUE(s.panel->Buttons[0]->IsDown());
    QTest::keyClick(s.panel, Qt::Key_Up);
    EXPECT_EQ(Ylp.Selection, YlpSave);
    EXPECT_TRUE(s.panel->Buttons[11]->IsDown());
    EXPECT_FALSE(s.panel->Buttons[0]->IsDown());
    // A click selects too.
    s.panel->Buttons[YlpRychloposuv - 1]->Click();
    EXPECT_EQ(Ylp.Selection, YlpRychloposuv);
    QTest::keyClick(s.panel, Qt::Key_Return);
    ASSERT_TRUE(s.panel->YlpEdit->isVisible());
    EXPECT_EQ(s.panel->YlpLblPopis->text(), QString::fromUtf8("Výška přejezdu (mm)"));
    QTest::keyClicks(s.panel->YlpEdit, "12,5");
    QTest::keyClick(s.panel->YlpEdit, Qt::Key_Return);
    EXPECT_FALSE(s.panel->YlpEdit->isVisible());
    EXPECT_EQ(SetValues.PrejezdNadMat, 12.5L);
    EXPECT_EQ(s.panel->YlpLblVyskaPrejezdu->text(), QString::fromUtf8("Výška přejezdů:   12.500"));
}

// The tool table's first column shows each layer's colour as the screen
// draws it, also while the table is off (outside the tool-table action).
TEST(PanelYlpForm, TheLayerCirclesShowTheLayersColoursWhileTheTableIsOff) {
    Screen s;
    Glob.Layer[1].Color = 0x0000FF;  // the colour word: red in the low byte
    Glob.Layer[2].Color = 0x00FFFF;  // yellow
    GuiOperator().Show(Display::YlpRefresh, "");
    ASSERT_FALSE(s.panel->YlpStrGridParam->isEnabled());
    const QImage shown = s.panel->YlpStrGridParam->grab().toImage();
    for (const auto& [row, colour] : {std::pair{2, QColor(255, 0, 0)}, std::pair{3, QColor(255, 255, 0)}}) {
        QRect cell = s.panel->YlpStrGridParam->visualItemRect(s.panel->YlpStrGridParam->item(row, 1));
        cell.moveTopLeft(s.panel->YlpStrGridParam->viewport()->mapTo(s.panel->YlpStrGridParam, cell.topLeft()));
        int inColour = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) inColour += shown.pixelColor(x, y) == colour;
        // The filled circle, 13 px across, less its smoothed rim.
        EXPECT_GT(inColour, 60) << "row " << row;
    }
}

// The tool table: entered with action 5, a typed cell is stored with Enter,
// Esc leaves it.
TEST(PanelYlpForm, ToolTableTakesTypedCells) {
    Screen s;
    Glob.MinFeedIp1 = 0.01L;
    Glob.AxisMaxSpeedIp1 = {100, 100, 50, 360};
    Glob.SpeedScaleIp1 = 100;
    Glob.MaxSpeedValue = 100000;
    Glob.MinSpeedValue = 1;
    Glob.Limit[0] = {500, 400, -60, 0};
    LoadedJob.DrawingLoaded = 1;
    ViewList.Head = ViewList.Tail = NewPointEntity(1);
    Ylp.Selection = YlpParams;
    QTest::keyClick(s.panel, Qt::Key_Return);
    QTableWidget* g = s.panel->YlpStrGridParam;
    ASSERT_TRUE(g->isEnabled());
    EXPECT_TRUE(s.panel->YLPLblSetKey->isVisible());
    g->setCurrentCell(2, 7);
    QTest::keyClicks(g, "3");
    QLineEdit* editor = g->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "a typed digit opens the cell's editor";
    EXPECT_EQ(editor->text(), "3");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor commits after its own key
    EXPECT_EQ(FindLastPass(1).number, 3);
    EXPECT_EQ(g->item(2, 7)->text(), "3");
    // The next cell, reached with the arrows, takes its own typing.
    for (int i = 0; i < 3; ++i) QTest::keyClick(g, Qt::Key_Left);
    EXPECT_EQ(g->currentColumn(), 4);
    QTest::keyClicks(g, "2");
    editor = nullptr;
    for (auto* e : g->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(FindLastPass(1).pass.Hloubka, 2);
    EXPECT_EQ(g->item(2, 4)->text(), "2.000");
    g->setCurrentCell(2, 5);
    QTest::keyClicks(g, "1");
    editor = nullptr;
    for (auto* e : g->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "2,5");
    EXPECT_EQ(editor->text(), "12,5");
    QTest::keyClick(editor, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(g->currentRow(), 3);
    EXPECT_EQ(g->item(2, 5)->text(), "12.5");
    EXPECT_EQ(Glob.RTool[1].Passes[3].Posuv, 12.5L) << "Down confirms the cell first";
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_FALSE(g->isEnabled());
    FreeJobLists();
}

// The position table: entered with action 4, "+" steps the selected cell
// and moves the machine, F3 picks the step, Esc parks and leaves.
TEST(PanelYlpForm, PositionTableStepsAndLeaves) {
    Screen s;
    Glob.Limit[0] = {50, 40, -30, 360};
    Glob.RefBodGlob = {5, 6, -7, 0};
    std::vector<AxisPos4> moves;
    InstallPointMove([&](const AxisPos4& p) {
        moves.push_back(p);
        return true;
    });
    Ylp.Selection = YlpPolohy;
    QTest::keyClick(s.panel, Qt::Key_Return);
    ASSERT_TRUE(s.panel->YlpStrGridPosition->isEnabled());
    EXPECT_FALSE(s.panel->YlpStrGridParam->isEnabled());
    EXPECT_TRUE(s.panel->YlpLblStepKey->isVisible());
    QTest::keyClick(s.panel->YlpStrGridPosition, Qt::Key_F4);
    EXPECT_EQ(s.panel->YlpStrGridPosition->item(0, 0)->text(), "Krok: 10mm   ");
    s.panel->YlpStrGridPosition->setCurrentCell(YlpRowWorkZero, 1);
    QTest::keyClick(s.panel->YlpStrGridPosition, Qt::Key_Plus, Qt::NoModifier);
    EXPECT_EQ(Glob.RefBodGlob.X, 15);
    EXPECT_EQ(s.panel->YlpStrGridPosition->item(YlpRowWorkZero, 1)->text(), "15.000");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].X, 15);
    // The main window's F10 (its code 121) reaches the table.
    GuiOperator().Show(Display::YlpGridKey, "121");
    EXPECT_EQ(moves.size(), 1u) << "F10 does not drive to the work zero";
    s.panel->YlpStrGridPosition->setCurrentCell(YlpRowToolChange, 1);
    GuiOperator().Show(Display::YlpGridKey, "121");
    EXPECT_EQ(moves.size(), 2u);
    QTest::keyClick(s.panel->YlpStrGridPosition, Qt::Key_Escape);
    EXPECT_FALSE(s.panel->YlpStrGridPosition->isEnabled());
    EXPECT_TRUE(s.panel->YlpStrGridParam->isEnabled());
    EXPECT_FALSE(s.panel->YlpLblStepKey->isVisible());
    InstallPointMove(nullptr);
}

// The machining cycle hides the panel and shows the layer strip; the end
// of the run shows the panel again.
TEST(PanelYlpForm, TheCycleSwitchesThePanelAndTheStrip) {
    Screen s;
    GuiOperator().Show(Display::YlpPanel, "");
    EXPECT_FALSE(s.panel->isVisible());
    EXPECT_EQ(s.panel->YLPStrGridLayer->item(2, 0)->text(), "3");
    GuiOperator().Show(Display::YlpPanel, "1");
    EXPECT_TRUE(s.panel->isVisible());
    // A hidden panel comes back with Esc on the main window.
    Ylp.Selection = YlpView;
    QTest::keyClick(s.panel, Qt::Key_Return);
    EXPECT_FALSE(s.panel->isVisible());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(s.panel->MainFormKey(&esc));
    EXPECT_TRUE(s.panel->isVisible());
}

// The cycle-start panel pressed beside its picture zooms in while held and
// starts nothing; on its picture it is the start button.
TEST(MainFormCycleStartPanel, PressedBesideItsPictureZoomsInWhileHeld) {
    test::FormTestState state;
    OperatorScope scope(GuiOperator());
    TMainForm form;
    TPictureButton* start = form.PanelSet->buttons[SbtnCycleStart];
    start->resize(60, 60);
    QPixmap picture(40, 40);
    picture.fill(Qt::green);
    start->SetPictures(picture, picture);
    start->PictureLabel()->setGeometry(10, 10, 40, 40);
    int clicks = 0;
    QObject::connect(start, &TPictureButton::clicked, [&] { ++clicks; });
    QTest::mousePress(start, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(ZoomPanelHeld());
    QTest::mouseRelease(start, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(ZoomPanelHeld());
    EXPECT_EQ(clicks, 0);
    // On the picture the panel is the start button as before (pressed down).
    start->setEnabled(true);
    QTest::mousePress(start, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_FALSE(ZoomPanelHeld());
    EXPECT_TRUE(start->IsDown());
    start->SetDown(false);
}

}  // namespace
}  // namespace tolvex
