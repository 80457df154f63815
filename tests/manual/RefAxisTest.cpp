/*
 * Checks what SetRefAxis does with an axis number, a position, an ask flag and a mode. A
 * ScriptedOperator, put in place by an OperatorScope, records what is shown and asked, and the
 * tests compare that record and the system log with the expected texts. Without asking, the
 * coordinate goes to the axis's label, and the manual panels add a picture; with asking, a dialog
 * gets the values instead. UiMode is shared global state that decides on the picture, so it is set
 * before the call.
 */
#include "manual/RefAxis.h"

#include <gtest/gtest.h>

#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

class SetRefAxisTest : public testing::Test {
protected:
    void SetUp() override {
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(100);
        UiMode = UiIdle;  // no splash lines among the displays
    }
    void TearDown() override { UiMode = UiStartup; }
};

// X and A try rounding both ways: 1.23456 goes up to 1.2346, 45.00004 down to 45.0000.
const AxisPos4 kPosition{1.23456L, -2.5L, 30, 45.00004L};

TEST_F(SetRefAxisTest, ShowsTheAxissCoordinateWithFourDecimals) {
    struct Case {
        int axis;
        const char* label;
        long double value;
        const char* text;
    };
    // Axes 5 to 8 repeat 1 to 4, so 5 lands on the X label just as 1 does.
    const Case cases[] = {{1, "LbRefX", kPosition.X, "1.2346"},  {5, "LbRefX", kPosition.X, "1.2346"},
                          {2, "LbRefY", kPosition.Y, "-2.5000"}, {6, "LbRefY", kPosition.Y, "-2.5000"},
                          {3, "LbRefZ", kPosition.Z, "30.0000"}, {7, "LbRefZ", kPosition.Z, "30.0000"},
                          {4, "LbRefA", kPosition.A, "45.0000"}, {8, "LbRefA", kPosition.A, "45.0000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        test::ScriptedOperator op;
        OperatorScope scope{op};
        UiMode = UiIdle;
        SetRefAxis(c.axis, kPosition, false, 0);
        ASSERT_EQ(op.shown.size(), 1u);  // no picture outside the manual panels
        EXPECT_EQ(op.shown[0].target, c.label);
        EXPECT_EQ(op.shown[0].text, FormatFixed4(c.value));
        EXPECT_EQ(Trim(op.shown[0].text), c.text);
        // Character 5 of the label is the axis letter: LbRefX gives Sys:SetRefX=1.2346.
        EXPECT_TRUE(test::Logged(std::string("Sys:SetRef") + c.label[5] + "=" + c.text));
    }
}

TEST_F(SetRefAxisTest, ManualPanelsPressTheAxissReferencePicture) {
    Glob.GuiStyle = "Blue";
    for (int mode : {UiJog, UiHandWheel, UiDrillingPanel}) {
        test::ScriptedOperator op;
        OperatorScope scope{op};
        UiMode = mode;
        SetRefAxis(3, kPosition, false, 0);
        // Stops here on a wrong count, since shown[1] below would otherwise read past the end.
        ASSERT_EQ(op.shown.size(), 2u);
        EXPECT_EQ(op.shown[1].target, "ImgrefZ");
        EXPECT_NE(op.shown[1].text.find("Blue/RefBtn_down63x63.bmp"), std::string::npos);
    }
    UiMode = UiStartup;
}

TEST_F(SetRefAxisTest, AskOpensTheSetDialogWithAxisCoordinateAndMode) {
    test::ScriptedOperator op;
    OperatorScope scope{op};
    op.Then(1, {}, MpgRefBodSetDialogName);
    SetRefAxis(6, kPosition, true, 2);
    ASSERT_EQ(op.questions.size(), 1u);
    // Axis 6 reaches the dialog as 2, with the Y coordinate.
    EXPECT_EQ(op.questions[0].value, "2");
    EXPECT_EQ(op.questions[0].text, "-2.5000");
    EXPECT_EQ(op.questions[0].subtype, 2);
    EXPECT_TRUE(test::Logged("Sys:SetRefY Start"));
    EXPECT_TRUE(test::Logged("Sys:SetRefY End"));
    EXPECT_TRUE(op.shown.empty());
}

TEST_F(SetRefAxisTest, AxesOutsideOneToEightChangeNothing) {
    test::ScriptedOperator op;
    OperatorScope scope{op};
    // Comparing counts catches a logged line whatever its wording.
    const size_t lines = test::SysLines().size();
    for (int axis : {0, 9, -1}) SetRefAxis(axis, kPosition, true, 0);
    for (int axis : {0, 9}) SetRefAxis(axis, kPosition, false, 0);
    EXPECT_TRUE(op.questions.empty());
    EXPECT_TRUE(op.shown.empty());
    EXPECT_EQ(test::SysLines().size(), lines);
}

}  // namespace
}  // namespace tolvex
