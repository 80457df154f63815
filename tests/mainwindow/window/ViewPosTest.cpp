#include "tools/SpindleTool.h"
#include "mainwindow/window/ViewPos.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/AppState.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "machine/moves/ShowPosition.h"
#include "machine/sequences/HandWheelPanel.h"
#include "machine/sequences/RefDialogPositions.h"
#include "support/ScriptedOperator.h"
#include "job/ViewState.h"

namespace tolvex {
namespace {

class ViewPosTest : public ::testing::Test {
protected:
    // The panels of other tests may leave their coordinates switched to the
    // machine's: each case starts from work coordinates, as the program does.
    void SetUp() override {
        saved_ = Glob;
        UiMode = -1;
        ShowMachineCoords = false;
        RefDialogView = {};
    }
    void TearDown() override {
        Glob = saved_;
        UiMode = -1;
        ShowMachineCoords = false;
        RefDialogView = {};
    }
    // The last text of each target, trimmed.
    std::map<std::string, std::string> Last() const {
        std::map<std::string, std::string> m;
        for (const auto& s : op.shown) m[s.target] = Trim(s.text);
        return m;
    }
    test::ScriptedOperator op;
    OperatorScope scope{op};

private:
    TGlob saved_;
};

// The work Z is the tool tip's: the correction of the tool in the spindle off.
TEST_F(ViewPosTest, WorkZTakesTheCorrectionOfTheToolInTheSpindle) {
    struct Case {
        int tool;
        const char* wcsZ;
    };
    for (const Case c : {Case{3, "-40.000"}, Case{-3, "-40.000"}, Case{0, "-10.000"}}) {
        SpindleTool.AktTool = c.tool;
        SpindleTool.ToolLengthCorr = c.tool ? 30 : 0;
        ViewPos().ShowPos({1, 2, -10, 0});
        EXPECT_EQ(Last()["StatbarWCSPosZ"], c.wcsZ) << c.tool;
        EXPECT_EQ(Last()["StatbarMCSPosZ"], "-10.000");
    }
}

TEST_F(ViewPosTest, WorkCoordinatesFollowTheReferencePoints) {
    Glob.RefBodGlob = {100, 50, 0, 0};
    Glob.RefBodLoc = {10, 0, 0, 0};
    ViewPos().ShowPos({120, 60, 0, 45});
    const auto m = Last();
    EXPECT_EQ(m.at("StatbarWCSPosX"), "30.000");
    EXPECT_EQ(m.at("StatbarWCSPosY"), "10.000");
    EXPECT_EQ(m.at("StatbarMCSPosX"), "120.000");
    // The angle fills ten characters.
    EXPECT_EQ(op.shown[3].target, "StatbarMCSPosA");
    EXPECT_EQ(op.shown[3].text, "    45.000");
}

// The manual dialog's labels: against the reference point the reference
// dialog shows, or in machine coordinates while the hand-wheel panel asks.
TEST_F(ViewPosTest, TheActiveDialogsLabels) {
    SpindleTool.AktTool = 1;
    SpindleTool.ToolLengthCorr = 5;
    RefDialogView.refLabels = {"  100.0000", "   50.0000", "    0.0000", "    0.0000"};
    UiMode = UiJog;
    ViewPos().ShowPos({110, 40, -20, 0});
    auto m = Last();
    EXPECT_EQ(m["JogPosX"], "10.000");
    EXPECT_EQ(m["JogPosY"], "-10.000");
    EXPECT_EQ(m["JogPosZ"], "-25.000");
    ShowMachineCoords = true;
    UiMode = UiProbeDialog;
    ViewPos().ShowPos({110, 40, -20, 0});
    m = Last();
    EXPECT_EQ(m["ProbePosX"], "110.000");
    EXPECT_EQ(m["ProbePosZ"], "-25.000");
    UiMode = UiServiceDialog;
    ViewPos().ShowPos({1, 2, 3, 4});
    EXPECT_EQ(Last()["LabZPosIp1"], "Z" + FormatFixed3(3));
    op.shown.clear();
    UiMode = UiIdle;
    ViewPos().ShowPos({1, 2, 3, 4});
    EXPECT_EQ(op.shown.size(), 8u);  // the status bar only
}

// The dot's square; one outside the window erases the old dot, draws
// nothing and is not remembered.
TEST_F(ViewPosTest, TheDotOutsideTheWindowOnlyErasesTheOldOne) {
    ViewState.View2DMin = {0, 0, 0, 0};
    ViewState.View2DScale = 2;
    ViewState.View2DHeightPx = 200;
    Glob.GLPosPointSize = 6.9L;
    TViewPos view;
    DotMove m = view.MoveDot({10, 10, 0, 0}, 300, 200);
    ASSERT_TRUE(m.draw);
    EXPECT_EQ(m.square.left, 17);
    EXPECT_EQ(m.square.top, 177);
    EXPECT_EQ(m.square.right, 23);
    EXPECT_EQ(m.square.bottom, 183);
    m = view.MoveDot({500, 10, 0, 0}, 300, 200);
    EXPECT_FALSE(m.draw);
    EXPECT_EQ(m.restore.left, 17);
    EXPECT_EQ(m.restore.top, 177);
    EXPECT_EQ(view.DotPosition().X, 10);
    // A square reaching into the window by a pixel is drawn.
    m = view.MoveDot({-1.2L, 10, 0, 0}, 300, 200);
    EXPECT_TRUE(m.draw);
}

TEST(ViewPosText, ThePositionDisplayReadsBack) {
    AxisPos4 p;
    ASSERT_TRUE(ParsePositionText(PositionText({1.5L, -2.25L, 3, -90}), p));
    EXPECT_DOUBLE_EQ(static_cast<double>(p.X), 1.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(p.Y), -2.25);
    EXPECT_DOUBLE_EQ(static_cast<double>(p.A), -90);
    for (const char* bad : {"", "1;2;3", "1;2;x;4", "1;2;3;4;5"}) EXPECT_FALSE(ParsePositionText(bad, p)) << bad;
}

}  // namespace
}  // namespace tolvex
