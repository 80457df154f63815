#include <gtest/gtest.h>

#include "app/AppState.h"
#include "app/forms/QtOperator.h"
#include "config/Glob.h"
#include "job/ViewMenuChecks.h"
#include "ui/main/forms/MainForm.h"
#include "ui/main/forms/View2DWidget.h"

namespace tolvex {
namespace {

TEST(TMainForm, CreationSetsCaptionAndSizeAndFirstShowingEndsTheStartUp) {
    OperatorScope scope(GuiOperator());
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
    UiMode = 5;
    form.hide();
    form.show();
    EXPECT_EQ(UiMode, 5);  // only the first showing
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

TEST(TMainForm, WithoutGLTheViewIsTheCanvasAndTheMenuTogglesIt) {
    OperatorScope scope(GuiOperator());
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
