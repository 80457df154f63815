/*
 * Checks the dialog that asks where a loaded drawing goes: left where it is, or moved so that its
 * bottom-left corner is the origin. PlaceLoadedDrawing blocks while the dialog is up, so the keys
 * and clicks are queued beforehand with WhenModal. The point and the extents then show whether the
 * drawing moved.
 */
#include "gui/job/DxfInputDialog.h"

#include <QCoreApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "dialogs/MessageBox.h"
#include "gui/kit/QtOperator.h"
#include "job/geometry/DrawingLists.h"
#include "job/readers/DrawingLoadOptions.h"
#include "job/geometry/Geometry4.h"
#include "support/FormTest.h"

namespace tolvex {
namespace {

// One point at the drawing's bottom-left corner (-3, 4), extents to (7, 9).
struct OnePointDrawing {
    OnePointDrawing() { TEnPoint::CreatePoint({-3, 4}, 1, DrawingList.Head, DrawingList.Tail); }
    ~OnePointDrawing() { FreeJobLists(); }
    PointXY P() const { return static_cast<PointEntity*>(DrawingList.Head)->P; }
    AxisPos4 min{-3, 4, 0, 0}, max{7, 9, 0, 0};
};

TEST(DxfInputDialogForm, KeysAndButtonsPlaceTheDrawingAndEveryCloseResetsThePlane) {
    test::FormTestState state;
    TDxfInputDialog form(nullptr);
    OperatorScope scope(GuiOperator());
    auto key = [&](Qt::Key k) { QTest::keyClick(&form, k); };
    // Two buttons share the focus and it wraps: Down and Up both reach the second, and a second
    // Down returns to the first.
    struct Case {
        const char* name;
        std::function<void()> act;
        bool moves;
    } const cases[] = {
        {"Enter at once", [&] { key(Qt::Key_Return); }, false},
        {"Down, Enter", [&] { key(Qt::Key_Down), key(Qt::Key_Return); }, true},
        {"Down, Down, Enter", [&] { key(Qt::Key_Down), key(Qt::Key_Down), key(Qt::Key_Return); }, false},
        {"Up, Enter", [&] { key(Qt::Key_Up), key(Qt::Key_Enter); }, true},
        {"Escape", [&] { key(Qt::Key_Down), key(Qt::Key_Escape); }, false},
        {"first button", [&] { QTest::mouseClick(form.Btn00, Qt::LeftButton); }, false},
        {"second button", [&] { QTest::mouseClick(form.BtnBottomLeft, Qt::LeftButton); }, true},
    };
    for (const Case& c : cases) {
        OnePointDrawing d;
        // Planes other than 1 are set so that the reset shows.
        ActivePlane = 2;
        DrawingPlane = 3;
        test::WhenModal(c.act);
        PlaceLoadedDrawing(true, d.min, d.max);
        // Moving by (3, -4) takes the point from (-3, 4) to the origin and the maximum from (7, 9)
        // to (10, 5).
        EXPECT_EQ(d.P().x == 0 && d.P().y == 0, c.moves) << c.name;
        EXPECT_EQ(d.max.X == 10 && d.max.Y == 5, c.moves) << c.name;
        EXPECT_EQ(ActivePlane, 1) << c.name;
        EXPECT_EQ(DrawingPlane, 1) << c.name;
    }
    EXPECT_TRUE(test::Logged("Usr:YdfInDg RefPt=00"));
    EXPECT_TRUE(test::Logged("Usr:YdfInDg Refpt=BottomLeft"));
    EXPECT_TRUE(test::Logged("Usr:YdfInDg Plane=XY"));
}

TEST(DxfInputDialogForm, ALoadByCodeTakesTheLastAnswerWithoutShowing) {
    test::FormTestState state;
    TDxfInputDialog form(nullptr);
    OperatorScope scope(GuiOperator());
    {
        // The inner block frees the first drawing before the second is made, since P reads the
        // list's head.
        OnePointDrawing d;
        test::WhenModal([&] { QTest::mouseClick(form.BtnBottomLeft, Qt::LeftButton); });
        PlaceLoadedDrawing(true, d.min, d.max);
        EXPECT_EQ(d.P().x, 0);
    }
    OnePointDrawing d;
    bool shown = false;
    // Closes the dialog should it appear, so that a failure does not leave the test waiting.
    test::WhenModal([&] {
        shown = form.isVisible();
        if (shown) form.reject();
    });
    PlaceLoadedDrawing(false, d.min, d.max);
    // Lets the queued check run while shown and form still exist.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_EQ(d.P().x, 0);
}

}  // namespace
}  // namespace tolvex
