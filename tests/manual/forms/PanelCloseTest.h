// Closing a manual panel while one of its jog moves runs, against the
// simulated units: the key or button release that would end a continuous
// move goes with the closed window, so the close itself must stop the axis.
#pragma once
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

#include "base/Log.h"
#include "gui/kit/QtOperator.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "manual/ManualLink.h"
#include "support/FormTest.h"
#include "unitsim/MoveCommands.h"

namespace tolvex::test {

enum class Start { Key, Button };

struct CloseCase {
    const char* name;
    Start start;
    Qt::Key step;    // the step's key: F4 10 mm, F5 continuous
    bool toStepEnd;  // the move runs to its end (X 20 mm), else it stands short of it
};

inline const CloseCase kPanelCloseCases[] = {
    {"ContinuousKey", Start::Key, Qt::Key_F5, false},
    {"ContinuousButton", Start::Button, Qt::Key_F5, false},
    // A step is not cut short: the panel closes when it has run.
    {"TenMmStepKey", Start::Key, Qt::Key_F4, true},
};

class PanelCloseTest : public ManualLinkTest, public ::testing::WithParamInterface<CloseCase> {
protected:
    // +X from X 10 towards the travel's end at X 50 by the case's key or the
    // form's first jog button, after `inForm` ran in the open form; the
    // window's close box is clicked once the unit's X has passed 11 mm, and
    // nothing releases the key or the button. `ask` shows the form as the
    // program does. Checks where X stood once the panel was gone (at the
    // step's end, or short of the travel's end), that the unit has nothing
    // left to run, that the program knows where X stands, and that X stays
    // there. The X it stood at.
    template <class Form>
    int64_t CloseDuringMove(Form& form, const std::function<void()>& inForm, const std::function<void()>& ask) {
        const CloseCase& c = GetParam();
        OperatorScope scope(GuiOperator());
        bool closed = false;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (closed || !MoveRunning || SimPosition().X < 1100) return;
            closed = true;
            form.close();
        });
        closer.start(0);
        WhenModal([&] {
            if (inForm) inForm();
            QTest::keyClick(&form, c.step);
            if (c.start == Start::Key) {
                QTest::keyPress(&form, Qt::Key_Right);
            } else {
                // The panel's 10 ms timer starts the move.
                QTest::mousePress(form.jogButtons[0], Qt::LeftButton);
            }
            if (form.isVisible()) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 60000));
            }
        });
        ask();
        closer.stop();
        EXPECT_TRUE(closed) << "the move ended before the panel could be closed";
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(MoveRunning);
        const AxisSteps4 stood = SimPosition();
        if (c.toStepEnd) {
            EXPECT_EQ(stood.X, 2000);
        } else {
            EXPECT_LT(stood.X, 2500) << "the axis ran on after the panel closed";
            EXPECT_GE(stood.X, 1100);
        }
        const sim::MoveState moves = sim::MovesOf(link.sim, '0');
        EXPECT_TRUE(moves.buffer.empty());
        EXPECT_FALSE(moves.stopping);
        EXPECT_EQ(CurPosMm.X * 100, stood.X);
        QTest::qWait(200);
        EXPECT_EQ(SimPosition().X, stood.X);
        return stood.X;
    }

    // How often the system log holds `line`.
    static int TimesLogged(const char* line) {
        int n = 0;
        for (const std::string& l : Log.SysRing().InOrder()) n += l.find(line) != std::string::npos;
        return n;
    }
};

}  // namespace tolvex::test
