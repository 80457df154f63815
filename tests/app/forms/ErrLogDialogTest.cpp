#include "gui/app/ErrLogDialog.h"

#include <gtest/gtest.h>

#include <QTest>

#include "app/LogViewerText.h"
#include "gui/kit/QtOperator.h"
#include "base/Log.h"
#include "base/LogViewerHook.h"
#include "support/FormTest.h"
#include "base/Operator.h"

namespace tolvex {
namespace {

// A PLC event that shows the PLC log opens the viewer on it; the log's new
// lines reach the open window; the end of start-up hides it.
TEST(ErrLogDialogForm, OpensOnTheAskedLogFollowsTheLogAndHides) {
    test::FormTestState state;
    TheLogViewer().Reset();
    InstallLogViewer(&TheLogViewer());
    OperatorScope scope(GuiOperator());
    Glob.MaxShowLogCount = 50;
    Glob.ControllerId = "10000001";
    Log.SetPlcLogSize(0);
    Log.SetPlcLogSize(50);
    TErrLogDialog form;
    Log.AddPlcLog("PLC first line");

    Op().Show(Display::LogViewer, "3");
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.SBtnPlcLog->isChecked());
    EXPECT_TRUE(form.REditLog->toPlainText().contains("PLC first line"));
    EXPECT_TRUE(form.windowTitle().contains("50"));

    QTest::mouseClick(form.SbtnErrLog, Qt::LeftButton);
    Log.AddSysLog("Err:shown at once", 1);
    EXPECT_TRUE(form.REditLog->toPlainText().contains("Err:shown at once"));
    EXPECT_FALSE(form.REditLog->toPlainText().contains("Sys:Syslog Open"));

    Op().Show(Display::LogViewerHide, "");
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(TheLogViewer().Visible());
    EXPECT_TRUE(test::Logged("Sys:Syslog Close"));
    InstallLogViewer(nullptr);
    TheLogViewer().Reset();
}

}  // namespace
}  // namespace tolvex
