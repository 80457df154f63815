// Closing the probe dialog while one of its touches runs, against the
// simulated unit with its touch probe: the release that would end a
// continuous approach goes with the closed window, so the close itself must
// stop the axis; the measuring point it hands on is where the probe stands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "base/AppState.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "base/runstate/ProbeRunState.h"
#include "gui/kit/QtOperator.h"
#include "gui/probe/ProbeDialog.h"
#include "machine/MachineFlags.h"
#include "machine/sequences/HandWheelPanel.h"
#include "machine/sequences/RefDialogPositions.h"
#include "probe/ProbeLink.h"
#include "probe/ProbePanel.h"
#include "stats/StatsRecord.h"
#include "support/FormTest.h"

namespace tolvex {
namespace {

enum class Start { Key, Button };

struct CloseCase {
    const char* name;
    Start start;
    Qt::Key step;     // F4 10 mm, F5 continuous
    long double x;    // where the probe stands, mm
    int dir;          // 0 +X, 1 -X
    bool touches;     // the touch meets the block's side at X 100 and runs to its end
};

const CloseCase kCases[] = {
    // -X from X 50 over the empty table towards the travel's end at X 0.
    {"ContinuousKey", Start::Key, Qt::Key_F5, 50, 1, false},
    {"ContinuousButton", Start::Button, Qt::Key_F5, 50, 1, false},
    // A 10 mm step towards the block is not cut short: the touch ends, the
    // reference X is set, then the dialog closes.
    {"TenMmStepKey", Start::Key, Qt::Key_F4, 95, 0, true},
};

class ProbeDialogCloseTest : public test::ProbeLinkTest, public ::testing::WithParamInterface<CloseCase> {
protected:
    void SetUp() override {
        ProbeLinkTest::SetUp();
        Glob.StepsPerMmIp1 = {100, 100, static_cast<long double>(kZ), 10};
        Glob.AxisAType = 0;
        Glob.UseRefBodSetProbe = 0;
        Rstatistic.ProbeTouches = 0;
        state_ = Mount();
        RefDialogView = TRefDialogView{};
    }
    void TearDown() override {
        HaltRequest = Halted = false;
        ShowMachineCoords = true;
        RefDialogView = TRefDialogView{};
        ProbeLinkTest::TearDown();
    }
    std::shared_ptr<sim::TouchProbeState> state_;
};

// The window's close box is clicked once the probe has moved half a
// millimetre (Esc closes nothing while a move runs).
TEST_P(ProbeDialogCloseTest, ClosingTheDialogStopsItsTouch) {
    const CloseCase& c = GetParam();
    StandAt(c.x, 150, -12);
    const int64_t from = SimPosition().X;
    TProbeDialog form;
    OperatorScope scope(GuiOperator());
    bool closed = false;
    bool stray = false;  // a box came up over the dialog (closed here)
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* m = QApplication::activeModalWidget(); m && m != &form) {
            stray = true;
            m->close();
        }
        if (closed || !MoveRunning || std::abs(SimPosition().X - from) < 50) return;
        closed = true;
        form.close();
    });
    closer.start(0);
    test::WhenModal([&] {
        QTest::keyClick(&form, c.step);
        if (c.start == Start::Key) {
            QTest::keyPress(&form, c.dir == 0 ? Qt::Key_Right : Qt::Key_Left);
        } else {
            // The dialog's 10 ms timer starts the touch.
            QTest::mousePress(form.jogButtons[static_cast<size_t>(c.dir)], Qt::LeftButton);
        }
        // Nothing releases the key or the button: the window is gone.
        if (form.isVisible()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 60000));
        }
    });
    ShowProbeDialog();
    closer.stop();
    ASSERT_TRUE(closed) << "the touch ended before the dialog could be closed";
    // A touch that ran to the travel's end would have told of no contact.
    EXPECT_FALSE(stray);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(MoveRunning);
    const AxisPos4 stood = SimMm();
    if (c.touches) {
        EXPECT_EQ(Rstatistic.ProbeTouches, 1);
        EXPECT_LT(stood.X, 99);
    } else {
        EXPECT_GT(stood.X, 40) << "the axis ran on after the dialog closed";
        EXPECT_LE(stood.X, 49.5L);
    }
    const sim::MoveState moves = sim::MovesOf(link.sim, '0');
    EXPECT_TRUE(moves.buffer.empty());
    EXPECT_FALSE(moves.stopping);
    QTest::qWait(200);
    EXPECT_EQ(SimMm().X, stood.X);
    // The close ran once, after the move: the measuring point it handed on
    // is where the probe stands.
    long double mer = 0;
    ASSERT_EQ(ParseNumber(Trim(RefDialogView.merLabels[0]), mer, 0, false), 1) << RefDialogView.merLabels[0];
    EXPECT_NEAR(mer, stood.X, 0.0001L);
    EXPECT_FALSE(form.ProbeStateTimer->isActive());
    int closes = 0;
    for (const std::string& line : Log.SysRing().InOrder()) closes += line.find("Sys:ProbeDg Close") != std::string::npos;
    EXPECT_EQ(closes, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProbeDialogCloseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tolvex
