// The jog panel's position readout against the simulated units: the main
// window's position display (its status bar) writes the panel's labels while
// a jog move runs, so the operator sees the axis go.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "gui/kit/QtOperator.h"
#include "base/AppState.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "machine/MachineFlags.h"
#include "manual/JogPanel.h"
#include "manual/ManualLink.h"
#include "gui/manual/JogDialog.h"
#include "support/FormTest.h"
#include "gui/mainwindow/PositionBar.h"

namespace tolvex {
namespace {

class JogReadoutTest : public test::ManualLinkTest {};

// A 10 mm step on X at 20 mm/s from X 10: the readout shows the unit's X as
// the move loop reads it, between the start and the end, and the end exactly.
TEST_F(JogReadoutTest, ReadoutFollowsTheUnitWhileTheAxisMoves) {
    // The shipped interval of the move loop's position readings.
    Glob.PositionInterval = 30;
    RefDlg.RefDlgFeed = 20;
    RefDlg.feedSlider = 400;
    StartAt({1000, 2000, -200, 0});
    QStatusBar bar;
    QLabel stateLine;
    TPositionBar positionBar(&bar, &stateLine, [] { return nullptr; });
    TJogDialog form;
    OperatorScope scope(GuiOperator());
    // What the readout shows while the axis moves, and where the unit is then.
    std::vector<std::string> shown;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (MoveRunning) shown.push_back(Trim(form.positions[0]->text().toStdString()));
    });
    sampler.start(0);
    std::string before, after;
    test::WhenModal([&] {
        QTest::keyClick(&form, Qt::Key_F4);
        before = Trim(form.positions[0]->text().toStdString());
        QTest::keyClick(&form, Qt::Key_Right);
        after = Trim(form.positions[0]->text().toStdString());
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    UiMode = UiJog;
    AskJogDialog();
    sampler.stop();
    EXPECT_EQ(SimPosition().X, 2000);
    EXPECT_EQ(before, "10.000");
    EXPECT_EQ(after, "20.000");
    bool between = false;
    for (const std::string& text : shown) {
        long double x = 0;
        ASSERT_TRUE(ParseNumber(text, x, 0, false)) << text;
        EXPECT_GE(x, 10);
        EXPECT_LE(x, 20);
        between = between || (x > 10 && x < 20);
    }
    EXPECT_TRUE(between) << "the readout stood still while the axis moved (" << shown.size() << " looks)";
}

}  // namespace
}  // namespace tolvex
