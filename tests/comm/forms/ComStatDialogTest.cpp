/*
 * Drives the link statistics window the way the program does, by showing text on the operator's
 * display: "1" opens it and an empty text closes it. The window reads the global ComStats, so the
 * tests fill that first and then compare the labels. Opening fills the response times and starts
 * the timer, while the counters are checked after a timer tick that the test calls itself. An
 * OperatorScope must be in force before the display is used.
 */
#include "gui/comm/ComStatDialog.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "base/Numbers.h"
#include "gui/kit/QtOperator.h"
#include "machine/checks/ComStatView.h"
#include "comm/link/ComStats.h"
#include "comm/link/LinkState.h"
#include "machine/IoLink.h"
#include "machine/Positions.h"
#include "support/FormTest.h"

namespace tolvex {
namespace {

using test::LoggedWith;

class ComStatDialogForm : public test::IoLinkTest {
protected:
    void SetUp() override {
        IoLinkTest::SetUp();
        // ComStats is global and outlives the test, so it is saved here, zeroed for known starting
        // values and put back in TearDown.
        savedStats_ = ComStats;
        ComStats = TComStats{};
    }
    void TearDown() override {
        ComStats = savedStats_;
        IoLinkTest::TearDown();
    }
    QString Text(const char* name) const {
        const QLabel* l = form.Label(name);
        return l ? l->text() : QString("<none>");
    }

    TComStats savedStats_;
    TComStatDialog form;
};

// The window opens on the seam's display, shows the start-up's response
// times, refreshes the counters from the link and stops counting when closed.
TEST_F(ComStatDialogForm, OpensRefreshesAndCloses) {
    // The values differ from one another, so a label wired to the wrong field shows up. Index 0
    // belongs to the labels ending in 1 and index 2 to those ending in 3; index 1 stays zero,
    // which LabAktPosResp2 must show as "0".
    ComStats.PositionResponse[0] = 12;
    ComStats.PositionResponse[2] = 13;
    ComStats.AnalogResponse[0] = 7;
    ComStats.AnalogResponse[2] = 14;
    ComStats.DetectTime = 31;
    ComStats.MaxLinkLoad = 1200;
    OperatorScope scope(GuiOperator());
    EXPECT_EQ(Text("LabErrCnt"), "0");
    Op().Show(Display::ComStatWindow, "1");
    ASSERT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), "ComStat");
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.pos(), QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    EXPECT_EQ(Text("LabAktPosResp1"), "12");
    EXPECT_EQ(Text("LabPosResp1"), "Ip1 (adr:0)");
    EXPECT_EQ(Text("LabAioInResp1"), "AIO1 (adr:6)");
    EXPECT_EQ(Text("LabAktAioInResp1"), "7");
    EXPECT_EQ(Text("LabAktPosResp3"), "13");
    EXPECT_EQ(Text("LabAktAioInResp3"), "14");
    EXPECT_EQ(Text("LabAktPosResp2"), "0");
    EXPECT_EQ(Text("LabAktAdetectTime"), "31");
    EXPECT_EQ(Text("LabMaxLoadInfo"), QString::fromStdString(FormatFixed3(1200)));
    EXPECT_EQ(Text("LabCharCmdSpd"), "0");  // never filled
    EXPECT_TRUE(form.ComStatTimer->isActive());
    EXPECT_EQ(form.ComStatTimer->interval(), 200);
    EXPECT_TRUE(LoggedWith("Sys:ComStatDg Open"));
    EXPECT_TRUE(ComStatGivesFocusBack());

    // Different values again, one for each label. CmdCnt is set to 10 only to see the refresh put
    // it back to 0.
    ComStats.ErrCnt = 3;
    ComStats.RprCnt = 4;
    ComStats.PacksCnt = 5;
    ComStats.TimerButtonsMs = 6;
    ComStats.TimerPassMs = 7;
    ComStats.TimerIntervalMs = 8;
    ComStats.CmdCnt = 10;
    // Emptied so that the "0@" expected below can only come from the tick. The tick is called
    // directly, which spares the test the timer's 200 ms wait.
    link.sim.ClearLog();
    form.ComStatTimerTimer();
    // Each counter in its own label.
    for (const auto& [label, shown] : {std::pair{"LabErrCnt", "3"}, std::pair{"LabRprCnt", "4"}, std::pair{"LabPacksCnt", "5"},
                                       std::pair{"LabAktIntTimerBtn", "6"}, std::pair{"LabAktIntTimerDet", "7"},
                                       std::pair{"LabAktIntTimerInt", "8"}})
        EXPECT_EQ(Text(label), shown) << label;
    EXPECT_EQ(Text("LabIndexComYKC"), QString::number(StatusIp1));
    EXPECT_EQ(Text("LabCharCmdSpd"), "0");  // never filled
    EXPECT_EQ(Text("LabIndexComSW"), QString::number(CmdIndex));
    EXPECT_EQ(Text("LabAktIntTimerEna"), "Off");  // no main window, no polling timer
    EXPECT_EQ(ComStats.CmdCnt, 0);
    EXPECT_EQ(Ran(), std::vector<std::string>{"0@"});
    EXPECT_FALSE(ComStatGivesFocusBack());

    Op().Show(Display::ComStatWindow, "");
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.ComStatTimer->isActive());
    EXPECT_EQ(ComStats.Enable, 0);
    EXPECT_TRUE(LoggedWith("Sys:ComStatDg Close"));
}

// Without a window manager's title bar the window still closes: by its own
// button, which lies inside it, and by Esc.
TEST_F(ComStatDialogForm, ItsButtonAndEscCloseIt) {
    OperatorScope scope(GuiOperator());
    Op().Show(Display::ComStatWindow, "1");
    ASSERT_TRUE(form.isVisible());
    // Being visible is not enough: a button placed outside the form's rectangle would be clipped
    // and could not be clicked.
    EXPECT_TRUE(form.rect().contains(form.SbtnClose->geometry()));
    EXPECT_TRUE(form.SbtnClose->isVisible());
    QTest::mouseClick(form.SbtnClose, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.ComStatTimer->isActive());
    // The same form object is opened a second time, so closing by the button must leave it usable;
    // its timer must stop again as well.
    Op().Show(Display::ComStatWindow, "1");
    ASSERT_TRUE(form.isVisible());
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.ComStatTimer->isActive());
}

}  // namespace
}  // namespace tolvex
