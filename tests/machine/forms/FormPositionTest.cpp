#include "gui/machine/FormPosition.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <vector>

#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "machine/moves/PointMoveSeam.h"
#include "machine/sequences/KeyPositions.h"
#include "support/FormTest.h"
#include "support/GridTyping.h"
#include "support/TempProgDir.h"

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

// Keys pressed while the cell's editor is open act as they do on the cell:
// 12,5 typed over the work zero's X of 20, Tab and Enter keep it; "+" and
// "-" step the row's point by the step (F4 makes it 10) and F10 drives to
// the row's point, each driving there, as outside the editor.
struct OpenCellCase {
    const char* name;
    std::vector<Qt::Key> keys;  // after the typing
    long double kept;           // the work zero's X
    std::vector<long double> driven;  // X of each move, before the closing's
};

const OpenCellCase kOpenCellCases[] = {
    {"Tab", {Qt::Key_Tab}, 12.5L, {}},
    {"plus", {Qt::Key_Plus}, 21, {21}},
    {"minus", {Qt::Key_Minus}, 19, {19}},
    {"F4 then plus", {Qt::Key_F4, Qt::Key_Plus}, 30, {30}},
    {"F10", {Qt::Key_F10}, 20, {20}},
    {"Enter", {Qt::Key_Return}, 12.5L, {}},
};

TEST(FormPositionForm, KeysInTheOpenCellActOnTheTypedValue) {
    for (const OpenCellCase& c : kOpenCellCases) {
        SCOPED_TRACE(c.name);
        test::FormTestState state;
        test::TempProgDir dir;  // F10 writes the link's log into its Logs
        dir.Write("Logs/.keep", "");
        Glob.Limit[0] = {50, 40, -30, 360};
        Glob.RefBodGlob = {20, 6, -7, 0};
        std::vector<long double> moves;
        InstallPointMove([&](const AxisPos4& p) {
            moves.push_back(p.X);
            return true;
        });
        TFormPosition form;
        OperatorScope scope(GuiOperator());
        bool typed = false, closedByEsc = false;
        QString shown;
        test::WhenModal([&] {
            QTableWidget* grid = form.StrGridPosition;
            typed = test::TypeIntoCell(grid, 4, 1, "12,5", test::OpenCell::Typing);
            for (Qt::Key key : c.keys) QTest::keyClick(test::KeyTaker(grid), key);
            QApplication::processEvents();  // Enter commits from the event loop
            shown = grid->item(4, 1)->text().trimmed();
            // Esc closes an editor that is open, then the form.
            for (int i = 0; i < 3 && form.isVisible(); ++i) {
                QTest::keyClick(test::KeyTaker(grid), Qt::Key_Escape);
                QApplication::processEvents();  // the closed editor goes
            }
            closedByEsc = !form.isVisible();
            if (!closedByEsc) form.reject();
        });
        AskKeyPositions({1, 2, -3, 0});
        InstallPointMove(nullptr);
        EXPECT_TRUE(typed);
        EXPECT_TRUE(closedByEsc);
        EXPECT_EQ(Glob.RefBodGlob.X, c.kept);
        EXPECT_EQ(shown.toStdString(), std::to_string(static_cast<double>(c.kept)).substr(0, shown.size()));
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(moves.back(), 1) << "the closing drives back";
        moves.pop_back();
        EXPECT_EQ(moves, c.driven);
        ResetKeyPositions();
    }
}

}  // namespace
}  // namespace tolvex
