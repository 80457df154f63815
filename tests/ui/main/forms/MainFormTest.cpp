#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStyle>

#include "base/AppState.h"
#include "base/StartVars.h"
#include "machine/RunState.h"
#include "stats/StateLine.h"
#include "stats/StateTags.h"
#include "support/LogLines.h"
#include "support/TempProgDir.h"
#include "app/forms/QtOperator.h"
#include "config/Glob.h"
#include "job/view/ViewMenuChecks.h"
#include "ui/main/forms/MainForm.h"
#include "ui/main/forms/View2DWidget.h"

namespace tolvex {
namespace {

// The operator of a first showing without a configuration or a unit: every
// question the start-up asks gets its safe answer; what it shows reaches the
// window, so the window's own steps (timers, caption) run.
class QuietOperator final : public Operator {
public:
    Answer Ask(const Question& q) override { return {q.safeResult, {}, {}}; }
    void ProcessMessages() override { GuiOperator().ProcessMessages(); }
    void Show(const std::string& target, const std::string& text) override { GuiOperator().Show(target, text); }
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

TEST(TMainForm, CreationSetsCaptionAndSizeAndFirstShowingEndsTheStartUp) {
    StartUpScope startUp;
    UiMode = -1;
    Glob.ComErrReport = 0;
    TMainForm form;
    EXPECT_EQ(form.objectName(), "MainForm");
    EXPECT_EQ(form.windowTitle(), "Tolvex v2.634 ()");
    EXPECT_EQ(form.width(), 1024);
    EXPECT_EQ(form.height(), 738);
    EXPECT_EQ(Glob.ComErrReport, 1);
    EXPECT_EQ(UiMode, -1);
    form.show();
    EXPECT_EQ(UiMode, 0);
    EXPECT_TRUE(form.TimerWarning.isActive());  // the end of the start-up follows
    UiMode = 5;
    form.hide();
    form.show();
    EXPECT_EQ(UiMode, 5);  // only the first showing
    UiMode = -1;
}

// TimerWarning ends the start-up and starts the polling timer; closing the
// window runs the shut-down once.
TEST(TMainForm, TimerWarningEndsTheStartUpAndClosingShutsDown) {
    StartUpScope startUp;
    UiMode = -1;
    TMainForm form;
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
    UiMode = -1;
}

TEST(TMainForm, WindowOptions) {
    OperatorScope scope(GuiOperator());
    TMainForm form;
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
TEST(TMainForm, StateLineShowsOnItsLabelWithTheModesColours) {
    OperatorScope scope(GuiOperator());
    TMainForm form;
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

TEST(TMainForm, WithoutGLTheViewIsTheCanvasAndTheMenuTogglesIt) {
    StartUpScope startUp;
    UiMode = -1;
    TMainForm form;
    form.show();
    ASSERT_EQ(Glob.UseGL, 0);
    auto* view = qobject_cast<TView2DWidget*>(form.View());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(form.centralWidget(), view);
    Glob.View2DDirty = 0;
    form.PrejezdyMNU.trigger();
    EXPECT_TRUE(ViewMenuChecks.PrejezdyMNU);
    EXPECT_TRUE(form.PrejezdyMNU.isChecked());
    EXPECT_EQ(Glob.View2DDirty, 1);
    form.SymbolsMNU.trigger();
    EXPECT_FALSE(ViewMenuChecks.SymbolsMNU);
    form.ZoomLimitsMnu.trigger();
    EXPECT_EQ(Glob.View2DHistoryCount, 0);
    UiMode = -1;
}

}  // namespace
}  // namespace tolvex
