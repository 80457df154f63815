#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>

#include "base/AppState.h"
#include "base/StartVars.h"
#include "machine/session/RunState.h"
#include "job/estimate/PathLengths.h"
#include "machine/moves/ShowPosition.h"
#include "machine/ProgramState.h"
#include "machine/moves/Overrides.h"
#include "machine/sequences/SequenceScope.h"
#include "platform/WallClock.h"
#include "stats/StateLine.h"
#include "stats/StateTags.h"
#include "support/LogLines.h"
#include "support/TempProgDir.h"
#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "job/ViewMenuChecks.h"
#include "gui/mainwindow/MainForm.h"
#include "gui/mainwindow/View2DWidget.h"
#include "gui/mainwindow/PanelMill.h"
#include "gui/mainwindow/PanelSet.h"
#include "gui/mainwindow/PanelYlp.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/Entities.h"
#include "job/program/LoadedJob.h"
#include "job/readers/DrawingFileState.h"
#include "base/Operator.h"
#include "mainwindow/cycle/MachiningCycle.h"
#include "mainwindow/ylp/YlpScreen.h"
#include "mainwindow/panel/InputLeds.h"
#include "mainwindow/panel/MainPanelLayout.h"
#include "mainwindow/panel/MainPanelView.h"
#include "comm/link/LinkState.h"
#include "job/ViewState.h"
#include "support/DrawingLayers.h"

namespace tolvex {
namespace {

// The operator of a first showing without a configuration or a unit: every
// question the start-up asks gets its safe answer; what it shows reaches the
// window, so the window's own steps (timers, caption) run.
class QuietOperator final : public Operator {
public:
    Answer Ask(const Question& q) override { return {q.safeResult, {}, {}}; }
    void ProcessMessages() override { GuiOperator().ProcessMessages(); }
    void Show(Display what, const std::string& text) override { GuiOperator().Show(what, text); }
};

// The first showing runs the whole start-up: a program folder of its own, and
// no link to look for.
struct StartUpScope {
    test::TempProgDir dir;
    QuietOperator quiet;
    OperatorScope scope{quiet};
    StartUpScope() {
        StartVars.CfgPath = dir.Path();
        Glob.PortDetect = 0;
    }
    ~StartUpScope() {
        StartVars = TStartVars{};
        ResetRunState();
    }
};

// Each test makes its window in a start-up scope, with UiMode at -1 (no
// activity yet) before it is made and again before it goes.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override { UiMode = -1; }
    void TearDown() override {
        UiMode = -1;
        form_.reset();
    }
    TMainForm& Form() {
        if (!form_) form_.emplace();
        return *form_;
    }
    // After its first showing, with the end of the start-up (TimerWarning)
    // held back.
    TMainForm& ShownForm() {
        TMainForm& form = Form();
        form.show();
        form.TimerWarning.stop();
        return form;
    }

    StartUpScope startUp;

private:
    std::optional<TMainForm> form_;
};

TEST_F(MainFormTest, CreationSetsCaptionAndSizeAndFirstShowingEndsTheStartUp) {
    ComErrReport = 0;
    TMainForm& form = Form();
    EXPECT_EQ(form.objectName(), "MainForm");
    EXPECT_EQ(form.windowTitle(), "Tolvex v2.634 ()");
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(form.width(), std::max(room.width(), 1024));
    EXPECT_EQ(form.height(), std::max(room.height(), 738));
    EXPECT_EQ(ComErrReport, 1);
    EXPECT_EQ(UiMode, -1);
    form.show();
    EXPECT_EQ(UiMode, 0);
    EXPECT_TRUE(form.TimerWarning.isActive());  // the end of the start-up follows
    UiMode = 5;
    form.hide();
    form.show();
    EXPECT_EQ(UiMode, 5);  // only the first showing
}

// Qt's warnings while an object lives.
class QtWarnings {
public:
    QtWarnings() { previous_ = qInstallMessageHandler(&QtWarnings::Take); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    static std::vector<std::string>& Texts() {
        static std::vector<std::string> texts;
        return texts;
    }

private:
    static void Take(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg) Texts().push_back(text.toStdString());
    }
    QtMessageHandler previous_ = nullptr;
};

// On a screen of 1280 × 1024 and on one of 1024 × 768 the window takes the
// screen's room, no more: its panel with the cycle start lies inside it, the
// job view has room, and the docks lay out without Qt's warnings.
TEST_F(MainFormTest, TheWindowOpensInsideTheScreenWithItsPanels) {
    QtWarnings warnings;
    QtWarnings::Texts().clear();
    TMainForm& form = ShownForm();
    form.TimerWinMax.stop();
    for (const QRect screen : {QRect(0, 0, 1280, 1024), QRect(0, 0, 1024, 768)}) {
        SCOPED_TRACE(screen.width());
        form.PlaceOnScreen(screen);
        QCoreApplication::processEvents();
        StartupDone = true;
        InitMainPanel();
        StartupDone = false;
        QCoreApplication::processEvents();
        const QRect window = form.frameGeometry();
        EXPECT_TRUE(screen.contains(window)) << window.x() << "," << window.y() << " " << window.width() << "x"
                                             << window.height();
        EXPECT_EQ(window.width(), screen.width());
        EXPECT_EQ(window.height(), screen.height());
        const QRect panel(form.PanelSet->mapTo(&form, QPoint(0, 0)), form.PanelSet->size());
        EXPECT_TRUE(form.rect().contains(panel));
        const QRect start(form.PanelSet->boxes[GrBoxCycleStart]->mapTo(&form, QPoint(0, 0)),
                          form.PanelSet->boxes[GrBoxCycleStart]->size());
        EXPECT_TRUE(form.rect().contains(start));
        ASSERT_NE(form.View(), nullptr);
        EXPECT_GT(form.View()->width(), 300);
        EXPECT_GT(form.View()->height(), 300);
    }
    for (const std::string& w : QtWarnings::Texts()) EXPECT_EQ(w.find("Negative sizes"), std::string::npos) << w;
    form.hide();
}

// TimerWarning ends the start-up and starts the polling timer; closing the
// window runs the shut-down once.
TEST_F(MainFormTest, TimerWarningEndsTheStartUpAndClosingShutsDown) {
    TMainForm& form = Form();
    form.show();
    ASSERT_TRUE(form.TimerWarning.isActive());
    form.TimerWarning.start(0);
    for (int i = 0; i < 100 && !form.IntTimer.isActive(); ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(InitEndDone);
    EXPECT_TRUE(form.IntTimer.isActive());
    EXPECT_FALSE(form.TimerWarning.isActive());
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(MainClosing);
    EXPECT_FALSE(form.IntTimer.isActive());
    EXPECT_TRUE(test::Logged("Sys:End Tolvex"));
}

// During a run the layer strip stands on the milling panel under its
// operating box, hides none of its keys and displays, and joins the layers
// one tool runs with a marker in the first one's colour.
TEST_F(MainFormTest, OnTheYlpScreenTheRunsLayerStripStandsUnderTheOperatingBoxAndJoinsTheLayers) {
    Glob.GUItype = 1;
    TMainForm& form = Form();
    form.resize(1280, 1024);
    ShownForm();
    GuiOperator().Show(Display::YlpInit, "");
    test::DrawingUsesLayers({2, 4});
    const QColor joinColour(0x20, 0xC0, 0x40);
    Glob.Layer[2].Color = 0x40C020;  // the colour word: red in the low byte
    Glob.Layer[2].Run = Glob.Layer[4].Run = 1;
    AllOneToolMnuChecked = true;
    // The cycle's order: the panel goes, then the set-up panel gives its
    // place to the milling panel.
    GuiOperator().Show(Display::YlpPanel, "");
    GuiOperator().Show(Display::PanelSetVisible, "");
    GuiOperator().Show(Display::PanelMill, "1");
    // The dock lays the shown panel out on its next passes.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QTableWidget* strip = form.PanelYlp->YLPStrGridLayer;
    ASSERT_TRUE(strip->isVisible());
    ASSERT_TRUE(form.PanelYlp->YLPShpTool->isVisible());
    QWidget* mill = form.PanelMill;
    EXPECT_TRUE(mill->rect().contains(strip->geometry())) << "strip " << strip->geometry().y() << "+"
                                                          << strip->height() << " on " << mill->height();
    EXPECT_GE(strip->height(), 5 * 20) << "a few layers at least";
    EXPECT_FALSE(strip->geometry().intersects(form.PanelYlp->YLPShpTool->geometry()));
    for (QWidget* w : mill->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isVisible() || w == strip || w == form.PanelYlp->YLPShpTool || w->objectName() == "ImgGcode") continue;
        EXPECT_FALSE(w->geometry().intersects(strip->geometry())) << w->objectName().toStdString();
        EXPECT_FALSE(w->geometry().intersects(form.PanelYlp->YLPShpTool->geometry())) << w->objectName().toStdString();
    }
    // The marker: a bar in layers 2 and 3's rows, a triangle in layer 4's,
    // nothing below.
    const QImage picture = strip->viewport()->grab().toImage();
    auto joinPixels = [&](int row) {
        const QRect cell = strip->visualItemRect(strip->item(row, 3));
        int n = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (picture.pixelColor(x, y) == joinColour) ++n;
        return n;
    };
    EXPECT_EQ(joinPixels(0), 0);
    EXPECT_GT(joinPixels(1), 20);
    EXPECT_GT(joinPixels(2), 20);
    EXPECT_GT(joinPixels(3), 20);
    EXPECT_EQ(joinPixels(4), 0);
    AllOneToolMnuChecked = false;
    GuiOperator().Show(Display::PanelMill, "");
    GuiOperator().Show(Display::PanelSetVisible, "1");
    FreeJobLists();
    ResetYlpScreen();
}

TEST_F(MainFormTest, WindowOptions) {
    TMainForm& form = Form();
    Glob.MainOnTop = 1;
    Glob.MainFullScreen = 0;
    form.ApplyWindowOptions();
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(form.windowFlags() & Qt::FramelessWindowHint);
    Glob.MainOnTop = 0;
    Glob.MainFullScreen = 1;
    form.ApplyWindowOptions();
    EXPECT_FALSE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    Glob.MainFullScreen = 0;
}

// The state line and its mode colours reach the window's label through the
// targets it registers.
TEST_F(MainFormTest, StateLineShowsOnItsLabelWithTheModesColours) {
    TMainForm& form = Form();
    EXPECT_EQ(form.LabMachineState.objectName(), "LabMachineState");
    EXPECT_TRUE(form.LabMachineState.text().isEmpty());
    SetStateCoolant();
    SetStateLaser2();
    EXPECT_EQ(form.LabMachineState.text(), QString::fromUtf8("[Chlazení][Laser2]"));
    ShowMachineStateColours(0x0000FF, 0x102030);  // 0x00BBGGRR
    EXPECT_EQ(form.LabMachineState.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(form.LabMachineState.palette().color(QPalette::Window), QColor(0x30, 0x20, 0x10));
    ClearMachineStateColours();
    EXPECT_EQ(form.LabMachineState.palette().color(QPalette::Window),
              form.LabMachineState.style()->standardPalette().color(QPalette::Window));
}

LocalDateTime FixedNow() { return {2026, 3, 7, 9, 5, 4, 0}; }

// The run times that the position display sends while a job runs reach the
// status bar's label StatbarTimeVal1.
TEST_F(MainFormTest, RunTimesShowOnTheStatusBar) {
    TMainForm& form = Form();
    auto* label = form.statusBar()->findChild<QLabel*>("StatbarTimeVal1");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().isEmpty());
    SetLocalNowSource(&FixedNow);
    LengthGrids.StrGrid[3][6] = "    1.000";
    LengthGrids.StrGridSum[6] = "    4.000";
    JobInProgress = RunEnabled = true;
    ProgTool = 2;
    ToolStartTime = NowSeconds() - 30;
    ShowPosition();
    EXPECT_EQ(label->text(), "   0.500minut (z 1.000minut)    0.500minut (z 4.000minut) ");
    SetLocalNowSource(nullptr);
    JobInProgress = false;
    ResetRunState();
}

TEST_F(MainFormTest, WithoutGLTheViewIsTheCanvasAndTheMenuTogglesIt) {
    TMainForm& form = Form();
    form.show();
    ASSERT_EQ(Glob.UseGL, 0);
    auto* view = qobject_cast<TView2DWidget*>(form.View());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(form.centralWidget(), view);
    ViewState.View2DDirty = 0;
    form.PrejezdyMNU.trigger();
    EXPECT_TRUE(ViewMenuChecks.PrejezdyMNU);
    EXPECT_TRUE(form.PrejezdyMNU.isChecked());
    EXPECT_EQ(ViewState.View2DDirty, 1);
    form.SymbolsMNU.trigger();
    EXPECT_FALSE(ViewMenuChecks.SymbolsMNU);
    form.ZoomLimitsMnu.trigger();
    EXPECT_EQ(ViewState.View2DHistoryCount, 0);
}

// A Ctrl-click on the 2D view during a manual activity is a pick for the
// reference-point dialog; a plain click picks nothing.
TEST_F(MainFormTest, CtrlClickOnThe2DViewPicksAPoint) {
    TMainForm& form = ShownForm();
    QWidget* view = form.View();
    ASSERT_NE(view, nullptr);
    std::string picked;
    GuiOperator().RegisterShow("LbMerX", [&picked](const std::string& text) { picked = text; });
    ViewState.View2DScale = 2;
    ViewState.View2DMin = {10, 20, 0, 0};
    ViewState.View2DMax = {110, 70, 0, 0};
    UiMode = UiJog;
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(20, 40));
    EXPECT_EQ(picked, "");
    QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, QPoint(20, 40));
    EXPECT_EQ(picked, "  20.000");
    GuiOperator().RegisterShow("LbMerX", nullptr);
}

// An analog override swaps its buttons for its bar, both bars take the
// input's range, and the speed-mode shape takes its colour.
TEST_F(MainFormTest, OverrideDisplaysAndTheSpeedModeShape) {
    TMainForm& form = ShownForm();
    QtOperator& op = GuiOperator();
    op.Show(Display::FeedOverrideMinusShown, "0");
    op.Show(Display::RunFeedOverrideBarShown, "1");
    EXPECT_TRUE(form.PanelMill->SBtnPosuvMinus->isHidden());
    EXPECT_FALSE(form.PanelMill->SBtnPosuvPlus->isHidden());
    EXPECT_FALSE(form.PanelMill->SbtnOtackyMinus->isHidden());
    EXPECT_FALSE(form.PanelMill->PrgbarRunFOver->isHidden());
    op.Show(Display::FeedOverridePlusShown, "0");
    op.Show(Display::SpindleOverrideMinusShown, "0");
    op.Show(Display::SpindleOverridePlusShown, "0");
    op.Show(Display::RunSpindleOverrideBarShown, "1");
    EXPECT_TRUE(form.PanelMill->SBtnPosuvPlus->isHidden());
    EXPECT_TRUE(form.PanelMill->SbtnOtackyMinus->isHidden());
    EXPECT_TRUE(form.PanelMill->SbtnOtackyPlus->isHidden());
    EXPECT_FALSE(form.PanelMill->PrgBarRunSover->isHidden());
    op.Show(Display::RunFeedOverrideRange, "12..187");
    op.Show(Display::IdleFeedOverrideRange, "12..187");
    op.Show(Display::RunSpindleOverrideRange, "3..150");
    op.Show(Display::IdleSpindleOverrideRange, "4..160");
    EXPECT_EQ(form.PanelMill->PrgbarRunFOver->minimum(), 12);
    EXPECT_EQ(form.PanelMill->PrgbarRunFOver->maximum(), 187);
    EXPECT_EQ(form.PanelSet->PrgbarIdleFOver->maximum(), 187);
    EXPECT_EQ(form.PanelMill->PrgBarRunSover->maximum(), 150);
    EXPECT_EQ(form.PanelSet->PrgBarIdleSover->minimum(), 4);
    EXPECT_EQ(form.PanelSet->PrgBarIdleSover->maximum(), 160);
    for (const char* bad : {"12..", "..5", "a..9", "9..3", "12..187x"}) {
        op.Show(Display::RunFeedOverrideRange, bad);
        EXPECT_EQ(form.PanelMill->PrgbarRunFOver->maximum(), 187) << bad;
    }
    auto* shape = form.findChild<QFrame*>("ShVkor");
    ASSERT_NE(shape, nullptr);
    op.Show("ShVkor", "lime");
    EXPECT_EQ(shape->palette().color(QPalette::Window), QColor("lime"));
    op.Show("ShVkor", "red");
    EXPECT_EQ(shape->palette().color(QPalette::Window), QColor("red"));
}

// The feeds, speeds and overrides the core shows reach the running and the
// idle panel's labels.
TEST(TMainForm, TypedDisplaysReachThePanelsLabels) {
    StartUpScope startUp;
    UiMode = -1;
    TMainForm form;
    form.show();
    form.TimerWarning.stop();
    const TPanelMill& run = *form.PanelMill;
    const TPanelSet& idle = *form.PanelSet;
    const std::pair<Display, QLabel*> cases[] = {
        {Display::RunFeed, run.LbRunPosuv},           {Display::RunFeedPercent, run.LbRunPosuvProc},
        {Display::RunSpindleSpeed, run.LbRunOtacky},  {Display::RunSpindlePercent, run.LbRunOtackyProc},
        {Display::ProgramFeed, run.LbRunPosuv},       {Display::ProgramFeedUnit, run.LbRunFeedUnit},
        {Display::ProgramFeedPercent, run.LbRunPosuvProc}, {Display::IdleFeed, idle.LbIdlePosuv},
        {Display::IdleFeedPercent, idle.LbIdlePosuvProc},  {Display::IdleSpindleSpeed, idle.LbIdleOtacky},
        {Display::IdleSpindlePercent, idle.LbIdleOtackyProc},
    };
    int n = 0;
    for (const auto& [what, label] : cases) {
        const std::string text = std::to_string(1000 + ++n);
        GuiOperator().Show(what, text);
        EXPECT_EQ(label->text().toStdString(), text) << label->objectName().toStdString();
    }
    GuiOperator().Show(Display::RunFeedOverrideBar, "57");
    EXPECT_EQ(run.PrgbarRunFOver->value(), 57);
    GuiOperator().Show(Display::RunSpindleOverrideBar, "58");
    EXPECT_EQ(run.PrgBarRunSover->value(), 58);
    GuiOperator().Show(Display::IdleFeedOverrideBar, "59");
    EXPECT_EQ(idle.PrgbarIdleFOver->value(), 59);
    GuiOperator().Show(Display::IdleSpindleOverrideBar, "61");
    EXPECT_EQ(idle.PrgBarIdleSover->value(), 61);
    // Each axis's homing state and distance reach that axis's labels.
    for (int axis = 0; axis < 4; ++axis) {
        const std::string state = "state " + std::to_string(axis), distance = std::to_string(10 + axis) + " mm";
        GuiOperator().Show(ForAxis(Display::HomeStateX, axis), state);
        GuiOperator().Show(ForAxis(Display::HomeDistanceX, axis), distance);
        EXPECT_EQ(idle.refStat[static_cast<size_t>(axis)]->text().toStdString(), state);
        EXPECT_EQ(idle.refDist[static_cast<size_t>(axis)]->text().toStdString(), distance);
    }
    EXPECT_EQ(idle.refStat[3]->objectName(), "RefStatA");
}

// The panel the core lays out: with only the cycle start and the interrupt
// lamp shown both lie at the bottom, one over the other; the menus follow
// MenuOff and MenuOn; the LED grid shows its inputs' names and lamps.
TEST_F(MainFormTest, ThePanelMenusAndLedsFollowTheCore) {
    TMainForm& form = ShownForm();
    for (uint8_t* flag : {&Glob.MainPanelRefPt, &Glob.MainPanelMinMax, &Glob.MainPanelMachRefState,
                          &Glob.MainPanelFileOpen, &Glob.MainPanelCycleCounter, &Glob.MainPanelOverFRO,
                          &Glob.MainPanelOverSRO})
        *flag = 0;
    Glob.MainPanelCycleStart = Glob.MainPanelIntrLed = 1;
    Glob.MainPanelInputLed = 1;
    Glob.InputLedCfgCnt = 2;
    Glob.InputLedCfgWidth = 120;
    Glob.InputNamesIp1[3] = "Start";
    Glob.InLedCfg[1] = 3;
    Glob.InLedCfg[2] = 32;
    StartupDone = true;
    InitMainPanel();
    StartupDone = false;
    QCoreApplication::processEvents();

    QGroupBox* start = form.PanelSet->boxes[GrBoxCycleStart];
    QGroupBox* intr = form.PanelSet->boxes[GrBoxIntrs];
    EXPECT_TRUE(start->isVisible());
    // Idle, the interrupt box is no alarm: only a cause shows it, over the
    // cycle start, and a new layout leaves it shown.
    EXPECT_FALSE(intr->isVisible());
    EXPECT_FALSE(form.PanelSet->boxes[GrBoxRefBod]->isVisible());
    EXPECT_EQ(start->y(), intr->y());
    EXPECT_EQ(start->y() + start->height(), form.PanelSet->height() - 5);
    GuiOperator().Show(Display::InterruptText, "Intr: Stop");
    GuiOperator().Show(Display::InterruptBox, "1");
    EXPECT_TRUE(intr->isVisible());
    StartupDone = true;
    InitMainPanel();
    EXPECT_TRUE(intr->isVisible());
    Glob.MainPanelIntrLed = 0;
    InitMainPanel();
    StartupDone = false;
    EXPECT_FALSE(intr->isVisible());

    ASSERT_TRUE(form.PanelInputLed->isVisible());
    QTableWidget* grid = form.PanelInputLed->StrGridInputLed;
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 1)->text(), "Start");
    EXPECT_EQ(grid->item(1, 1)->text(), "--Chyba--");
    InputLedOn[0] = 1;
    GuiOperator().Show(Display::MainPanel, PanelPartLeds);
    EXPECT_EQ(grid->item(0, 0)->text(), ".");
    EXPECT_EQ(grid->item(1, 0)->text(), "");

    MenuOff();
    EXPECT_FALSE(form.StrojMnu->menuAction()->isEnabled());
    EXPECT_FALSE(form.SouborMnu->menuAction()->isEnabled());
    EXPECT_TRUE(form.Zobrazen1->menuAction()->isEnabled()) << "the view menu stays";
    MenuOn();
    EXPECT_TRUE(form.StrojMnu->menuAction()->isEnabled());

    MainPanelView.buttons[SbtnCycleStart] = true;
    PanelSetOff();
    EXPECT_FALSE(form.PanelSet->buttons[SbtnCycleStart]->isEnabled());
    PanelSetOn();
    EXPECT_TRUE(form.PanelSet->buttons[SbtnCycleStart]->isEnabled());
    form.hide();
}

}  // namespace
}  // namespace tolvex
