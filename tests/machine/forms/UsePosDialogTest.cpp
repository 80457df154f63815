#include "gui/machine/UsePosDialog.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>
#include <QTimer>

#include "gui/kit/QtOperator.h"
#include "base/AppState.h"
#include "config/Glob.h"
#include "machine/sequences/ServiceDialog.h"
#include "support/FormTest.h"
#include "support/ShippedData.h"
#include "support/ShippedTabColours.h"
#include "gui/kit/StyledTabs.h"
#include "support/LogLines.h"
#include "machine/MoveLink.h"
#include "machine/sequences/MotionSequences.h"
#include "unitsim/MoveCommands.h"

namespace tolvex {
namespace {

// Without a link the dialog still opens: the absent Ip3's panel is off and
// titled so, the targets are listed, the edits wait for their axis boxes.
TEST(UsePosDialogForm, OpensWithTheAbsentUnitDisabled) {
    test::FormTestState state;
    Glob.IpAdr = '0';
    Glob.Ip2Adr = '1';
    Glob.Ip3Adr = 'N';
    Glob.IoTimerCfg = std::stoi(test::ShippedSetting("COM", "IoTimerCfg"));
    TUsePosDialog form;
    OperatorScope scope(GuiOperator());
    UiMode = UiIdle;
    bool ip3Enabled = true, ip2Enabled = false, editEnabled = true, editAfterTick = false, ioTimer = false;
    QString ip3Title, ip3Io;
    int items = 0;
    test::WhenModal([&] {
        ip3Enabled = form.Panels[2].PanelJog->isEnabled();
        ip2Enabled = form.Panels[1].PanelJog->isEnabled();
        ip3Title = form.Panels[2].LabJogPos->text();
        ip3Io = form.LabIo[2]->text();
        items = form.Panels[0].CBoxUseFor->count();
        editEnabled = form.Panels[0].EditPos[0]->isEnabled();
        form.Panels[0].ChBoxUse[0]->setChecked(true);
        editAfterTick = form.Panels[0].EditPos[0]->isEnabled();
        ioTimer = form.IoTimer->isActive();
        QTest::mouseClick(form.SbtnCancel, Qt::LeftButton);
    });
    OpenServiceDialog();
    EXPECT_FALSE(ip3Enabled);
    EXPECT_TRUE(ip2Enabled);
    EXPECT_EQ(ip3Title, QString::fromUtf8(" IP3 ((nepřipojeno))"));
    EXPECT_EQ(ip3Io, ip3Title);
    EXPECT_EQ(items, 71);
    EXPECT_FALSE(editEnabled);
    EXPECT_TRUE(editAfterTick);
    EXPECT_TRUE(ioTimer);
    EXPECT_FALSE(form.IoTimer->isActive());
    EXPECT_EQ(UiMode, UiIdle);
    for (const char* line : {"Sys:ServisDg Open", "Usr:Cancel", "Sys:ServisDg Close"})
        EXPECT_TRUE(test::Logged(line)) << line;
    ResetServiceDialogState();
}

// The I/O page refreshes at the configured period; a period of 0 leaves it
// never refreshed.
TEST(UsePosDialogForm, TheIoPageRefreshesOnlyAtAConfiguredPeriod) {
    test::FormTestState state;
    Glob.IpAdr = '0';
    Glob.Ip2Adr = Glob.Ip3Adr = 'N';
    TUsePosDialog form;
    OperatorScope scope(GuiOperator());
    UiMode = UiIdle;
    const int shipped = std::stoi(test::ShippedSetting("COM", "IoTimerCfg"));
    struct Case {
        int configured;
        bool active;
        int interval;
    };
    for (const Case c : {Case{shipped, true, shipped}, Case{0, false, 0}, Case{-5, false, 0}}) {
        SCOPED_TRACE(c.configured);
        Glob.IoTimerCfg = c.configured;
        bool active = !c.active;
        int interval = -1;
        test::WhenModal([&] {
            active = form.IoTimer->isActive();
            interval = form.IoTimer->interval();
            QTest::mouseClick(form.SbtnOk, Qt::LeftButton);
        });
        OpenServiceDialog();
        EXPECT_EQ(active, c.active);
        if (c.active) { EXPECT_EQ(interval, c.interval); }
    }
    ResetServiceDialogState();
}

// The page tabs in the style's tab colours: the chosen one in the active
// colours, the other in the others'.
TEST(UsePosDialogForm, ThePageTabsAreInTheStylesTabColours) {
    test::FormTestState state;
    test::UseShippedTabColours();
    TUsePosDialog form;
    QTabBar* bar = form.PageControl1->tabBar();
    ASSERT_NE(dynamic_cast<TStyledTabBar*>(bar), nullptr);
    for (int chosen : {0, 1}) {
        SCOPED_TRACE(chosen);
        form.PageControl1->setCurrentIndex(chosen);
        const QImage image = bar->grab().toImage();
        const QRect active = bar->tabRect(chosen), other = bar->tabRect(1 - chosen);
        EXPECT_EQ(image.pixelColor(active.right() - 1, active.bottom() - 1), test::ShippedColour("TabsActiveBckCol"));
        EXPECT_EQ(image.pixelColor(other.right() - 1, other.bottom() - 1), test::ShippedColour("TabsOtherBckCol"));
    }
}

// The dialog fits a 1024 x 768 screen with its OK and Cancel inside it, and
// opens on the screen's free area; the live position of Ip1 that the main
// window's position display writes reaches the Ip1 panel's labels.
TEST(UsePosDialogForm, FitsTheScreenAndShowsIp1sLivePosition) {
    test::FormTestState state;
    Glob.IpAdr = '0';
    Glob.Ip2Adr = 'N';
    Glob.Ip3Adr = 'N';
    QWidget main;
    main.setGeometry(0, 0, 1024, 738);
    TUsePosDialog form(&main);
    OperatorScope scope(GuiOperator());
    UiMode = UiIdle;
    QRect placed, ok, cancel;
    QString x, a;
    test::WhenModal([&] {
        placed = form.geometry();
        ok = QRect(form.SbtnOk->mapTo(&form, QPoint(0, 0)), form.SbtnOk->size());
        cancel = QRect(form.SbtnCancel->mapTo(&form, QPoint(0, 0)), form.SbtnCancel->size());
        Op().Show(Display::Ip1PositionX, "X12.500");
        Op().Show(Display::Ip1PositionA, "A90.000");
        x = form.Panels[0].LabPos[0]->text();
        a = form.Panels[0].LabPos[3]->text();
        QTest::mouseClick(form.SbtnOk, Qt::LeftButton);
    });
    OpenServiceDialog();
    EXPECT_LE(placed.width(), 1024);
    EXPECT_LE(placed.height(), 768 - 40) << "room for a title bar";
    const QRect free = form.screen()->availableGeometry();
    EXPECT_GE(placed.left(), free.left());
    EXPECT_GE(placed.top(), free.top());
    if (placed.width() <= free.width()) { EXPECT_LE(placed.right(), free.right()); }
    EXPECT_TRUE(QRect(QPoint(0, 0), placed.size()).contains(ok));
    EXPECT_TRUE(QRect(QPoint(0, 0), placed.size()).contains(cancel));
    EXPECT_EQ(x, "X12.500");
    EXPECT_EQ(a, "A90.000");
    EXPECT_FALSE(test::LoggedWith("No form shows"));
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Použít akt. polohu"));
    ResetServiceDialogState();
}

// How the operator closes the dialog while Ip1's continuous move runs.
struct ServiceCloseCase {
    const char* name;
    int how;  // 0 the close box, 1 Cancel, 2 OK, 3 Esc
};
const ServiceCloseCase kServiceCloses[] = {{"CloseBox", 0}, {"Cancel", 1}, {"Ok", 2}, {"Esc", 3}};

class UsePosDialogCloseTest : public test::MoveLinkTest, public ::testing::WithParamInterface<ServiceCloseCase> {};

// "Kont." on Ip1 at 20 mm/s from X 10 towards the travel's end at X 50, the
// button held: the dialog closed once the unit's X has passed 11 mm stops
// the axis well short of the end, and it stays there.
TEST_P(UsePosDialogCloseTest, ClosingTheDialogStopsItsContinuousMove) {
    Glob.Ip2Adr = Glob.Ip3Adr = 'N';
    Glob.Limit[0] = {50, 40, -30, 360};
    PlaceAt({1000, 2000, -200, 0});
    TUsePosDialog form;
    OperatorScope scope(GuiOperator());
    UiMode = UiIdle;
    bool closed = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (closed || !MoveRunning || SimPosition().X < 1100) return;
        closed = true;
        switch (GetParam().how) {
            case 0: form.close(); break;
            case 1: QTest::mouseClick(form.SbtnCancel, Qt::LeftButton); break;
            case 2: QTest::mouseClick(form.SbtnOk, Qt::LeftButton); break;
            default: QTest::keyClick(&form, Qt::Key_Escape); break;
        }
    });
    closer.start(0);
    test::WhenModal([&] {
        form.Panels[0].TrBarSpeed->setValue(20);
        QTest::mouseClick(form.Panels[0].Steps[5], Qt::LeftButton);
        // The panel's 10 ms timer starts the move; nothing releases the button.
        QTest::mousePress(form.Panels[0].Jog[0], Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 60000));
    });
    OpenServiceDialog();
    closer.stop();
    ASSERT_TRUE(closed) << "the move ended before the dialog could be closed";
    EXPECT_FALSE(MoveRunning);
    EXPECT_EQ(UiMode, UiIdle);
    const AxisSteps4 stood = SimPosition();
    EXPECT_LT(stood.X, 2500) << "the axis ran on after the dialog closed";
    EXPECT_GE(stood.X, 1100);
    const sim::MoveState moves = sim::MovesOf(link.sim, '0');
    EXPECT_TRUE(moves.buffer.empty());
    EXPECT_FALSE(moves.stopping);
    QTest::qWait(200);
    EXPECT_EQ(SimPosition().X, stood.X);
    EXPECT_TRUE(test::Logged("Sys:ServisDg Close"));
    ResetServiceDialogState();
}

INSTANTIATE_TEST_SUITE_P(Cases, UsePosDialogCloseTest, ::testing::ValuesIn(kServiceCloses),
                         [](const ::testing::TestParamInfo<ServiceCloseCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tolvex
