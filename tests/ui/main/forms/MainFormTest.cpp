#include <gtest/gtest.h>

#include "app/AppState.h"
#include "app/forms/QtOperator.h"
#include "config/Glob.h"
#include "ui/main/forms/MainForm.h"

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

}  // namespace
}  // namespace tolvex
