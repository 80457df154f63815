// Closing the drilling panel while one of its jog moves runs, against the
// simulated units: the release that would end a continuous move goes with
// the closed window, so the close itself must stop the axis.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "base/AppState.h"
#include "gui/kit/QtOperator.h"
#include "gui/manual/DrillDialog.h"
#include "machine/MachineFlags.h"
#include "manual/DrillPanel.h"
#include "manual/ManualLink.h"
#include "support/FormTest.h"
#include "unitsim/MoveCommands.h"

namespace tolvex {
namespace {

enum class Start { Key, Button };

struct CloseCase {
    const char* name;
    Start start;
    Qt::Key step;    // the step's key: F4 10 mm, F5 continuous
    bool toStepEnd;  // the move runs to its end (X 20 mm), else it stands short of it
};

const CloseCase kCases[] = {
    {"ContinuousKey", Start::Key, Qt::Key_F5, false},
    {"ContinuousButton", Start::Button, Qt::Key_F5, false},
    // A step is not cut short: the panel closes when it has run.
    {"TenMmStepKey", Start::Key, Qt::Key_F4, true},
};

class DrillDialogCloseTest : public test::ManualLinkTest, public ::testing::WithParamInterface<CloseCase> {
protected:
    void SetUp() override {
        ManualLinkTest::SetUp();
        DrillPanel = TDrillPanel{};
        DrillView = TDrillView{};
    }
    void TearDown() override {
        DrillPanel = TDrillPanel{};
        DrillView = TDrillView{};
        ManualLinkTest::TearDown();
    }
};

// +X from X 10 towards the travel's end at X 50; the window's close box is
// clicked once the unit's X has passed 11 mm (Esc closes nothing while a
// move runs).
TEST_P(DrillDialogCloseTest, ClosingThePanelStopsItsMove) {
    const CloseCase& c = GetParam();
    RefDlg.feedSlider = 400;
    StartAt({1000, 2000, -200, 0});
    TDrillDialog form;
    OperatorScope scope(GuiOperator());
    bool closed = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (closed || !MoveRunning || SimPosition().X < 1100) return;
        closed = true;
        form.close();
    });
    closer.start(0);
    test::WhenModal([&] {
        QTest::keyClick(&form, c.step);
        if (c.start == Start::Key) {
            QTest::keyPress(&form, Qt::Key_Right);
        } else {
            // The panel's 10 ms timer starts the move.
            QTest::mousePress(form.jogButtons[0], Qt::LeftButton);
        }
        // Nothing releases the key or the button: the window is gone.
        if (form.isVisible()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 60000));
        }
    });
    UiMode = UiRefPointDialog;
    AskDrillDialog();
    closer.stop();
    ASSERT_TRUE(closed) << "the move ended before the panel could be closed";
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(MoveRunning);
    const AxisSteps4 stood = SimPosition();
    if (c.toStepEnd) {
        EXPECT_EQ(stood.X, 2000);
    } else {
        EXPECT_LT(stood.X, 2500) << "the axis ran on after the panel closed";
        EXPECT_GE(stood.X, 1100);
    }
    // The unit has nothing left to run, and the program knows where X stands.
    const sim::MoveState moves = sim::MovesOf(link.sim, '0');
    EXPECT_TRUE(moves.buffer.empty());
    EXPECT_FALSE(moves.stopping);
    EXPECT_EQ(CurPosMm.X * 100, stood.X);
    QTest::qWait(200);
    EXPECT_EQ(SimPosition().X, stood.X);
    // The close ran once, after the move, and handed the reference-point
    // dialog its mode back.
    EXPECT_EQ(UiMode, UiRefPointDialog);
    int closes = 0;
    for (const std::string& line : Log.SysRing().InOrder()) closes += line.find("Sys:DrillDg Close") != std::string::npos;
    EXPECT_EQ(closes, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrillDialogCloseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tolvex
