#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>

#include "gui/kit/QtOperator.h"
#include "base/AppState.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "machine/sequences/RefDialogPositions.h"
#include "machine/io/IpOutputs.h"
#include "machine/sequences/HandWheelPanel.h"
#include "manual/DrillPanel.h"
#include "manual/JogPanel.h"
#include "manual/MpgPanel.h"
#include "manual/RefPointDialog.h"
#include "manual/RefAxis.h"
#include "manual/WorkOffsetDialogs.h"
#include "gui/manual/DrillDialog.h"
#include "gui/manual/DrillParamDialog.h"
#include "gui/manual/JogDialog.h"
#include "gui/manual/MpgDialog.h"
#include "gui/manual/MpgRefBodSet.h"
#include "gui/manual/RefOffsetsDialog.h"
#include "gui/manual/RefQuestDialog.h"
#include "gui/kit/FormPlace.h"
#include "support/FormTest.h"
#include "support/LogLines.h"
#include "mainwindow/StartupSequence.h"
#include "mainwindow/window/HomingQuestion.h"

namespace tolvex {
namespace {

// SetRefAxis with the dialog asked: the right side of a 10 mm tool at
// X 100 lands 105 in the reference column.
TEST(ManualForms, ReferenceAxisDialogStoresTheCorrectedValue) {
    test::FormTestState state;
    Glob.Limit[0] = {300, 200, -150, 360};
    TMpgRefBodSet form;
    OperatorScope scope(GuiOperator());
    test::WhenModal([&] {
        QTest::mouseClick(form.ToolDia, Qt::LeftButton);
        QTest::keyClicks(&form, "10");
        QTest::keyClick(&form, Qt::Key_Return);
        QTest::mouseClick(form.sides[1], Qt::LeftButton);
        QTest::keyClick(&form, Qt::Key_Return);
    });
    SetRefAxis(1, AxisPos4{100, 0, 0, 0}, true, 0);
    EXPECT_EQ(Trim(RefDialogView.refLabels[0]), "105.0000");
    EXPECT_TRUE(test::Logged("Usr:SetRef Right"));
    RefDialogView = TRefDialogView{};
}

TEST(ManualForms, HomingQuestionKeys) {
    test::FormTestState state;
    TRefQuestDialog form;
    OperatorScope scope(GuiOperator());
    test::WhenModal([&] { QTest::keyClick(&form, Qt::Key_Return); });
    EXPECT_TRUE(AskHoming({"a", "b"}));
    EXPECT_EQ(form.lines[1]->text(), "b");
    test::WhenModal([&] { QTest::keyClick(&form, Qt::Key_Escape); });
    EXPECT_FALSE(AskHoming({"a"}));
    EXPECT_TRUE(test::Logged("Sys:RefQuest Close"));
}

// Mode 1: a value typed into row 3 is entry 20 (G56).
TEST(ManualForms, WorkOffsetGrid) {
    test::FormTestState state;
    Glob.RefoffsetsUse = 1;
    TRefOffsetsDialog form;
    OperatorScope scope(GuiOperator());
    test::WhenModal([&] {
        EXPECT_EQ(form.StrGridOffsets->rowCount(), 6);
        EXPECT_EQ(UiMode, UiWorkOffsets);
        form.StrGridOffsets->item(2, 1)->setText("7,5");
        QTest::mouseClick(form.SbtnOk, Qt::LeftButton);
    });
    RefOffsetsCommand(nullptr);
    EXPECT_EQ(Glob.RefBodG[20].Pos.X, 7.5L);
    EXPECT_EQ(Glob.RefBodG[2].Pos.X, 0);
    EXPECT_TRUE(test::Logged("Sys:RefOffsetsDg Close"));
}

// The jog panel opens in MCS with the 1 mm step; a step button and Esc.
TEST(ManualForms, JogPanelOpensAndCloses) {
    test::FormTestState state;
    TJogDialog form;
    OperatorScope scope(GuiOperator());
    UiMode = UiJog;
    QString caption;
    test::WhenModal([&] {
        caption = form.SbtnJogCoordSet->Caption();
        QTest::mouseClick(form.stepButtons[4], Qt::LeftButton);
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    AskJogDialog();
    EXPECT_EQ(caption, "MCS");
    EXPECT_EQ(JogPanel.JogStepMm, 10);
    EXPECT_TRUE(test::Logged("Usr:Step 10"));
    EXPECT_TRUE(test::Logged("Usr:JogDg close"));
}

// The parameter dialog: typed values reach the panel's view, Enter is OK;
// the drilling panel opens with no cycle and Start disabled, Esc closes it.
TEST(ManualForms, DrillingPanelAndParameterDialog) {
    test::FormTestState state;
    TDrillDialog panel;
    TDrillParamDialog params;
    OperatorScope scope(GuiOperator());
    UiMode = UiRefPointDialog;
    bool startEnabled = true;
    int mode = -1;
    test::WhenModal([&] {
        startEnabled = panel.ImgDrillStart->isEnabled();
        mode = UiMode;
        QTest::keyClick(&panel, Qt::Key_Escape);
    });
    AskDrillDialog();
    EXPECT_FALSE(startEnabled);
    EXPECT_EQ(mode, UiDrillingPanel);
    EXPECT_TRUE(test::Logged("Sys:DrillDg Close"));
    DrillParamView.cycle = 1;
    test::WhenModal([&] {
        params.edits[DrillEditDepth]->clear();
        QTest::keyClicks(params.edits[DrillEditDepth], "12");
        QTest::keyClick(&params, Qt::Key_Return);
    });
    const Answer a = Op().Ask(Question{DrillParamDialogName, ""});
    EXPECT_EQ(a.result, MrOk);
    EXPECT_EQ(DrillParamView.edits[DrillEditDepth], "12");
    EXPECT_TRUE(DrillParamView.changed[DrillEditDepth]);
    EXPECT_TRUE(test::Logged("Usr:Ok"));
    DrillParamView = TDrillParamView{};
    DrillView = TDrillView{};
}

// The drilling panel stays on top; the parameter dialog it opens belongs to
// the main window, as the program creates it, and still comes up over the
// panel: under it, the modal dialog would wait unseen and block the program.
TEST(ManualForms, TheDrillingParametersComeUpOverThePanel) {
    test::FormTestState state;
    KeepModalDialogsOverOnTopWindows();
    QWidget mainWindow;
    mainWindow.show();
    TDrillDialog panel;
    TDrillParamDialog params(&mainWindow);
    OperatorScope scope(GuiOperator());
    UiMode = UiRefPointDialog;
    bool panelActive = false;
    QWindow* paramsOwner = nullptr;
    test::WhenModal([&] {
        panel.activateWindow();
        panelActive = QTest::qWaitFor([&] { return QApplication::activeWindow() == &panel; }, 60000);
        test::WhenModal([&] {
            paramsOwner = params.windowHandle() ? params.windowHandle()->transientParent() : nullptr;
            QTest::keyClick(&params, Qt::Key_Escape);
        });
        QTest::mouseClick(panel.cycleButtons[0], Qt::LeftButton);
        QTest::keyClick(&panel, Qt::Key_Escape);
    });
    AskDrillDialog();
    ASSERT_TRUE(panelActive);
    EXPECT_TRUE(test::Logged("Sys:DrillParamDg Open"));
    ASSERT_NE(panel.windowHandle(), nullptr);
    EXPECT_EQ(paramsOwner, panel.windowHandle());
    DrillParamView = TDrillParamView{};
    DrillView = TDrillView{};
}

// The hand-wheel panel is shown while the mode runs and blinks red while
// the wheel's STOP key is held.
TEST(ManualForms, HandWheelPanelShowsTheStopAlarm) {
    test::FormTestState state;
    TMpg form;
    OperatorScope scope(GuiOperator());
    MpgPanelOpen();
    Op().Show(Display::MpgPanelVisible, "1");
    EXPECT_TRUE(form.isVisible());
    for (int axis = 0; axis < 4; ++axis) {
        const std::string text = std::to_string(12 + axis) + ".500";
        Op().Show(ForAxis(Display::MpgPositionX, axis), text);
        EXPECT_EQ(form.positions[static_cast<size_t>(axis)]->text().toStdString(), text) << axis;
    }
    Op().Show(Display::MpgStopKey, "1");
    EXPECT_TRUE(form.StopLed->isVisible());
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_FALSE(form.SbtnSpin->isEnabled());
    Op().Show(Display::MpgStopKey, "0");
    EXPECT_FALSE(form.StopLed->isVisible());
    EXPECT_TRUE(form.SbtnSpin->isEnabled());
    Op().Show(Display::MpgPanelVisible, "0");
    EXPECT_FALSE(form.isVisible());
    // Esc ends the mode as the close box does.
    Op().Show(Display::MpgPanelVisible, "1");
    UiMode = UiHandWheel;
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(UiMode, UiRefPointDialog);
    EXPECT_TRUE(test::Logged("Sys:MpgDg Close"));
    Op().Show(Display::MpgPanelVisible, "0");
    MpgPendingCommands.clear();
    MpgPanelTimerRunning = false;
    MpgView = TMpgView{};
}

// The panel is shown, not run modally, while the reference-point dialog
// waits modally under it: the operator's clicks and its close box must
// still reach it, or the mode could be left only from the pendant.
TEST(ManualForms, TheHandWheelPanelTakesClicksOverTheModalReferenceDialog) {
    test::FormTestState state;
    QWidget mainWindow;
    mainWindow.show();
    TMpg form(&mainWindow);
    QDialog refDialog(&mainWindow);
    OperatorScope scope(GuiOperator());
    bool onTop = false;
    bool switched = false;
    bool closed = false;
    test::WhenModal([&] {
        UiMode = UiHandWheel;
        MpgPanelOpen();
        Op().Show(Display::MpgPanelVisible, "1");
        // Input goes to the newest modal window; every other one is blocked.
        onTop = QApplication::activeModalWidget() == &form;
        QTest::mouseClick(form.SbtnMpgCoordSet->CaptionLabel(), Qt::LeftButton);
        switched = test::Logged("Usr:SwitchToWCS");
        closed = form.windowHandle() && form.windowHandle()->close();
        Op().Show(Display::MpgPanelVisible, "0");
        refDialog.reject();
    });
    refDialog.exec();
    EXPECT_TRUE(onTop);
    EXPECT_TRUE(switched);
    EXPECT_TRUE(closed);
    EXPECT_EQ(UiMode, UiRefPointDialog);
    MpgPanelTimerRunning = false;
    MpgView = TMpgView{};
    ShowMachineCoords = false;
}

}  // namespace
}  // namespace tolvex
