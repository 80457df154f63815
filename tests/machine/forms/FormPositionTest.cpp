#include "gui/machine/FormPosition.h"

#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "machine/moves/PointMoveSeam.h"
#include "machine/sequences/KeyPositions.h"
#include "support/FormTest.h"

namespace tolvex {
namespace {

// The keys reach the grid's routines: F4 takes 10 mm steps, "+" in the X
// cell of the workpiece zero drives there and keeps it, Esc closes and the
// machine goes back to where the handler found it.
TEST(FormPositionForm, KeysStepAndEscapeReturns) {
    test::FormTestState state;
    Glob.Limit[0] = {50, 40, -30, 360};
    Glob.RefBodGlob = {5, 6, -7, 0};
    std::vector<AxisPos4> moves;
    InstallPointMove([&](const AxisPos4& p) {
        moves.push_back(p);
        return true;
    });
    TFormPosition form;
    OperatorScope scope(GuiOperator());
    QString step, x;
    bool enabledWhileOpen = false;
    test::WhenModal([&] {
        enabledWhileOpen = form.StrGridPosition->isEnabled();
        form.StrGridPosition->setCurrentCell(4, 1);
        QTest::keyClick(form.StrGridPosition, Qt::Key_F4);
        step = form.StrGridPosition->item(0, 0)->text();
        QTest::keyClick(form.StrGridPosition, Qt::Key_Plus, Qt::NoModifier);
        x = form.StrGridPosition->item(4, 1)->text();
        QTest::keyClick(form.StrGridPosition, Qt::Key_Escape);
    });
    AskKeyPositions({1, 2, -3, 0});
    InstallPointMove(nullptr);
    EXPECT_TRUE(enabledWhileOpen);
    EXPECT_FALSE(form.StrGridPosition->isEnabled());
    EXPECT_EQ(step, "Krok: 10mm   ");
    EXPECT_EQ(x.trimmed(), "15.000");
    EXPECT_EQ(Glob.RefBodGlob.X, 15);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].X, 15);
    EXPECT_EQ(moves[1].X, 1);
    EXPECT_EQ(moves[1].Z, -3);
    ResetKeyPositions();
}

}  // namespace
}  // namespace tolvex
