/*
 * Calls ShowPosition and ShowPositionIp2 with the positions, settings and mode flags set by hand
 * and compares what a scripted operator recorded. The input is global state: CurPosMm, ScalePosMm
 * and IndepZPosMm choose the numbers, while Glob, UiMode and the job flags choose which labels are
 * written. These globals outlive a test, so the fixture gives each one a known starting position
 * and puts back much of what was changed; the run-time test resets its own flags, times and grids.
 * Expected lists are ordered, so the sequence of label updates is tested as well as their text.
 */
#include "machine/moves/ShowPosition.h"

#include <gtest/gtest.h>

#include "base/AppState.h"
#include "config/Glob.h"
#include "job/estimate/PathLengths.h"
#include "machine/ProgramState.h"
#include "machine/IndepZState.h"
#include "machine/moves/Overrides.h"
#include "platform/WallClock.h"
#include "machine/MonitorHooks.h"
#include "machine/OutputStates.h"
#include "machine/Positions.h"
#include "job/view/PathBuffers.h"
#include "lang/NamedTexts.h"
#include "support/ScriptedOperator.h"
#include "tools/SpindleTool.h"

namespace tolvex {
namespace {

using Shown = std::vector<std::pair<Display, std::string>>;

class ShowPositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Glob is saved whole, so a test may change any of its fields without restoring them one
        // by one.
        saved_ = Glob;
        CurPosMm = {1.5L, -2.25L, 3, 90};
    }
    void TearDown() override {
        Glob = saved_;
        CurPosMm = {};
        PosIp2Mm = {};
        PmonActive = false;
        ScalePosMm = {};
        IndepZPosMm = IndepZCalPos = IndepZHeightMax = IndepZHeightMin = 0;
        OutputStates.IndepZOn = 0;
        UiMode = -1;
    }
    Shown Seen() const {
        Shown s;
        for (const auto& x : op.displayed) s.emplace_back(x.what, x.text);
        return s;
    }
    test::ScriptedOperator op;
    // Declared after op because it is built on it: members are destroyed in reverse order, so the
    // scope ends while the operator still exists.
    OperatorScope scope{op};

private:
    TGlob saved_;
};

TEST_F(ShowPositionTest, MeasuredOrScalePosition) {
    UiMode = 0;
    ShowPosition();
    // From here the scale's position replaces CurPosMm, which still holds the values from SetUp.
    PmonActive = true;
    ScalePosMm = {10, 20, 30, 40};
    ShowPosition();
    EXPECT_EQ(Seen(), (Shown{{Display::Position, "1.500;-2.250;3.000;90.000"}, {Display::Position, "10.000;20.000;30.000;40.000"}}));
}

TEST_F(ShowPositionTest, TorchHeightAndItsExtremes) {
    Glob.IndepZUse = 1;
    Glob.MainPanelPlasmaSet = 1;
    IndepZCalPos = 2;
    IndepZHeightMax = 5;
    IndepZHeightMin = 4;
    // Torch off: the height only; Z shown is the independent unit's.
    IndepZPosMm = 8;
    // The height is the unit's position less its calibration, 8 - 2 = 6. It lies above the stored
    // maximum of 5, yet no extreme is updated while IndepZOn is 0.
    ShowPosition();
    EXPECT_EQ(Seen(), (Shown{{Display::TorchHeight, "   6.000 (mm)"}, {Display::Position, "1.500;-2.250;8.000;90.000"}}));
    // Torch on: a new maximum, then a new minimum.
    OutputStates.IndepZOn = 1;
    op.ClearShown();
    // The height of 6 beats the maximum of 5 and is not under the minimum of 4, so one extreme
    // label changes. At position 5 the height is 5 - 2 = 3, which passes only the minimum.
    ShowPosition();
    IndepZPosMm = 5;
    ShowPosition();
    EXPECT_EQ(Seen(), (Shown{{Display::TorchHeight, "   6.000 (mm)"},
                             {Display::TorchHeightMax, "   6.000 (mm)"},
                             {Display::Position, "1.500;-2.250;8.000;90.000"},
                             {Display::TorchHeight, "   3.000 (mm)"},
                             {Display::TorchHeightMin, "   3.000 (mm)"},
                             {Display::Position, "1.500;-2.250;5.000;90.000"}}));
    // The extremes are kept as heights above the calibration position, not as raw positions 8 and
    // 5.
    EXPECT_EQ(IndepZHeightMax, 6);
    EXPECT_EQ(IndepZHeightMin, 3);
    // Without the plasma panel no label changes, but Z is still the unit's.
    Glob.MainPanelPlasmaSet = 0;
    op.ClearShown();
    ShowPosition();
    EXPECT_EQ(Seen(), (Shown{{Display::Position, "1.500;-2.250;5.000;90.000"}}));
}

TEST_F(ShowPositionTest, AuxiliaryPositionsOnlyInTheServiceDialog) {
    PosIp2Mm = {1, 2, 3, 4};
    UiMode = 0;
    ShowPositionIp2();
    EXPECT_TRUE(op.displayed.empty());
    UiMode = 24;
    ShowPositionIp2();
    EXPECT_EQ(Seen(), (Shown{{Display::PositionIp2, "1.000;2.000;3.000;4.000"}}));
}

// The executed path takes the tool tip (the correction off Z), and only
// with the setting on.
TEST_F(ShowPositionTest, ExecutedPathTakesTheToolTipWhenDrawn) {
    // With a correction of 30 the tip of a tool at Z -10 is at -10 - 30 = -40, the value expected
    // at the end.
    SpindleTool.ToolLengthCorr = 30;
    ShowPosition();
    EXPECT_EQ(JobPaths.Done.Count, 0);
    Glob.GLDrawPathDone = 1;
    ShowPosition();
    CurPosMm = {4, 5, -10, 0};
    ShowPosition();
    // The call made with the setting off added nothing; the two later calls added one vertex each,
    // so index 1 is the second position.
    ASSERT_EQ(JobPaths.Done.Count, 2);
    const TVertex& last = JobPaths.Done.Vtx[1];
    EXPECT_FLOAT_EQ(last.x, 4);
    EXPECT_FLOAT_EQ(last.y, 5);
    EXPECT_FLOAT_EQ(last.z, -40);
}

// A clock that stands still keeps the elapsed time at exactly 90 seconds however long the test
// takes.
LocalDateTime FixedNow() { return {2026, 3, 7, 9, 5, 4, 0}; }

// While a job runs unpaused with a tool in the spindle, the status bar's
// run-time label gets the tool's minutes and the job's beside their
// estimates; paused, without a tool or without a job it keeps its text.
TEST_F(ShowPositionTest, RunTimesBesideTheEstimateWhileTheJobRuns) {
    SetLocalNowSource(&FixedNow);
    // Tool 3 has its estimate in row 4, one below its number. The leading blanks of the grid text
    // do not reach the label.
    LengthGrids.StrGrid[4][6] = "    2.500";  // tool 3
    LengthGrids.StrGridSum[6] = "   10.000";
    ToolWorkTime[1] = 60;
    ToolWorkTime[3] = 30;
    ToolStartTime = NowSeconds() - 90;
    struct Case {
        bool job, running;
        // The last three cases each take away one of the conditions: running, a tool, a job.
        int tool;
        bool shown;
    } const cases[] = {{true, true, 3, true}, {true, false, 3, false}, {true, true, 0, false}, {false, true, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        JobInProgress = c.job;
        RunEnabled = c.running;
        ProgTool = c.tool;
        op.ClearShown();
        ShowPosition();
        std::vector<std::pair<std::string, std::string>> times;
        for (const auto& seen : op.shown)
            if (seen.target == "StatbarTimeVal1") times.emplace_back(seen.target, seen.text);
        // The tool's 1.500 is the 90 s since ToolStartTime, without the 30 s already booked for
        // it. The job's 3.000 adds the booked times of both tools: 60 + 30 + 90 = 180 s.
        if (c.shown)
            EXPECT_EQ(times, (std::vector<std::pair<std::string, std::string>>{{"StatbarTimeVal1", "   1.500minut (z 2.500minut)    3.000minut (z 10.000minut) "}}));
        else
            EXPECT_TRUE(times.empty());
    }
    // The words are the language file's ("[MainForm]" StrRunMinutes, StrRunMinutesOf).
    const std::string minutes = StrRunMinutes, of = StrRunMinutesOf;
    // The minutes word follows the number directly, so its blank must be part of the text; the
    // blank after "of" is supplied by the label's format.
    StrRunMinutes = " min";
    StrRunMinutesOf = "of";
    JobInProgress = RunEnabled = true;
    ProgTool = 3;
    op.ClearShown();
    ShowPosition();
    EXPECT_EQ(op.TextsOn(Display::RunTime), (std::vector<std::string>{"   1.500 min (of 2.500 min)    3.000 min (of 10.000 min) "}));
    // TearDown does not cover the words, the clock source, the job flags or the times, so they are
    // put back here for the tests that follow.
    StrRunMinutes = minutes;
    StrRunMinutesOf = of;
    SetLocalNowSource(nullptr);
    JobInProgress = RunEnabled = false;
    ProgTool = 0;
    ToolWorkTime = {};
    ToolStartTime = 0;
    LengthGrids = {};
}

}  // namespace
}  // namespace tolvex
