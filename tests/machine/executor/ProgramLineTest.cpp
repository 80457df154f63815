#include "base/runstate/LocalOffset.h"
#include "machine/executor/ProgramLine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "machine/JobLink.h"
#include "job/program/GcodeCfg.h"
#include "machine/executor/CornerSpeed.h"
#include "machine/OutputStates.h"
#include "machine/Positions.h"
#include "machine/ProgramState.h"
#include "tools/SpindleTool.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;
using test::Arr;

class ProgramLineTest : public test::JobLinkTest {
protected:
    // The part of a sequence before the end of the program's parking "B100".
    static Strings Before(const Strings& all, size_t count) {
        return Strings(all.begin(), all.begin() + static_cast<long>(std::min(count, all.size())));
    }
    size_t Index(const std::string& line) {
        const Strings ran = Ran();
        return static_cast<size_t>(std::find(ran.begin(), ran.end(), line) - ran.begin());
    }
};

// A straight continuation goes out as "C"; a right angle (limit 45°) stops:
// "B100" before the move into it and "L0" after; so does the last move. The
// corner speed of the straight join is sent once ("B100000", the top speed).
TEST_F(ProgramLineTest, CornersDecideTheBlockLetters) {
    ASSERT_TRUE(Run({"G1 X10.0", "G1 X20.0", "G1 Y10.0"}));
    EXPECT_EQ(Before(Motion(), 9),
              (Strings{"0B100000", "0L1000", "0B500", "0B100", "0C1000", "0L0", "0B100", "0L0,1000", "0L0"}));
    EXPECT_EQ(Arr(SimPosition()), (std::array<int64_t, 4>{2000, 1000, 0, 0}));
}

// The block-end speed goes out only when it changes by more than
// VelMaxChange percent, and always within MinSpeedValue .. MaxSpeedValue.
TEST_F(ProgramLineTest, CornerSpeedIsResentOnlyBeyondItsBand) {
    struct Case {
        const char* name;
        long double startStop;  // the right angle's speed is this × 100 steps/s
        int32_t lastB;
        const char* sent;  // nullptr: nothing sent
        int32_t after;
    } cases[] = {
        {"within the band", 10.5L, 1000, nullptr, 1000},
        {"beyond the band", 20, 1000, "0B2000", 2000},
        {"clamped to the top", 1000, 1000, "0B50000", 50000},
        {"clamped to the bottom", 1, 1000, "0B300", 300},
        // The radius rule stops at a corner sharper than the limit angle.
        {"radius rule, sharp corner", 20, 1000, "0B300", 300},
    };
    Glob.MaxSpeedValue = 50000;
    Glob.MinSpeedValue = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        RunEnabled = true;
        Glob.SpeedMode = std::string(c.name).rfind("radius", 0) == 0 ? 1 : 0;
        Glob.StartStop[0] = {c.startStop, c.startStop, c.startStop, c.startStop};
        CurSteps = {0, 0, 0, 0};
        DestSteps = {1000, 0, 0, 0};
        NextSteps = {1000, 1000, 0, 0};
        LastBValue = c.lastB;
        SetCornerSpeed();
        EXPECT_EQ(RanOf({"0B"}), c.sent ? Strings{c.sent} : Strings{});
        EXPECT_EQ(LastBValue, c.after);
    }
}

// An arc of a radius not above the chord tolerance is one chord; a larger
// one is many, ending exactly at the arc's end.
TEST_F(ProgramLineTest, ArcsAreCutIntoChordsWithinTheTolerance) {
    struct Case {
        const char* name;
        const char* arc;
        size_t chords;
        std::array<int64_t, 4> end;
        long double osout = 0.01L;
    } cases[] = {
        {"radius at the tolerance", "G2 X0.02 Y0.0 I0.01 J0.0", 1, {2, 0, 0, 0}},
        {"half circle of 10 mm", "G2 X20.0 Y0.0 I10.0 J0.0", 36, {2000, 0, 0, 0}},
        // A tolerance of 0, or below one motor step (0.01 mm), is held to the step.
        {"half circle, tolerance 0", "G2 X20.0 Y0.0 I10.0 J0.0", 36, {2000, 0, 0, 0}, 0},
        {"full circle, tolerance 0", "G2 X0.0 Y0.0 I10.0 J0.0", 71, {0, 0, 0, 0}, 0},
        {"half circle, tolerance below a step", "G2 X20.0 Y0.0 I10.0 J0.0", 36, {2000, 0, 0, 0}, 0.001L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Glob.OSout = c.osout;
        ResetIp1();
        RunEnabled = true;
        StandAt({0, 0, 0, 0});
        ASSERT_TRUE(Run({c.arc}));
        EXPECT_EQ(Moves().size(), c.chords);
        EXPECT_EQ(Arr(SimPosition()), c.end);
        // The arc is the program's last move: it stops at its end.
        const Strings motion = Motion();
        size_t lastChord = motion.size();
        for (size_t i = 0; i < motion.size(); ++i)
            if (motion[i][1] != 'B' && motion[i] != "0L0" && motion[i] != "0L" + std::string()) lastChord = i;
        // Parking sends only empty blocks here: the last moving block is the arc's.
        ASSERT_TRUE(lastChord > 0 && lastChord + 1 < motion.size());
        EXPECT_EQ(motion[lastChord - 1], "0B100");
        EXPECT_EQ(motion[lastChord + 1], "0L0");
    }
}

// On a machine whose Z never moves, a Z word of the next move bends no
// corner: the blocks and speeds are those of the program without it, after
// a line as after an arc.
TEST_F(ProgramLineTest, XYOnlyMachineJudgesCornersWithoutZ) {
    struct Case {
        const char* name;
        const char* move;  // ends heading +Y
    } cases[] = {
        {"after a line", "G1 X10.0 Y5.0"},
        {"after an arc", "G3 X10.0 Y0.0 I5.0 J0.0"},
    };
    Glob.XYOnlyMachine = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Strings motion[2];
        const char* next[2] = {"G1 Y10.0", "G1 Y10.0 Z-20.0"};
        for (int i = 0; i < 2; ++i) {
            ResetIp1();
            RunEnabled = true;
            StandAt({0, 0, 0, 0});
            ASSERT_TRUE(Run({c.move, next[i]}));
            motion[i] = Motion();
            EXPECT_EQ(SimPosition().Z, 0);
        }
        EXPECT_EQ(motion[1], motion[0]);
    }
}

// Assist gas: M8 switches nothing at once; the coolant goes on at the next
// work move's feed start, which then dwells the two seconds of the G4.
TEST_F(ProgramLineTest, AssistGasWaitsForTheFeedStart) {
    Glob.AssistGasMode = 1;
    ASSERT_TRUE(Run({"M8", "G4 X2.0", "G0 X1.0", "G1 X5.0"}));
    const size_t on = Index("0O0,FB");
    const size_t rapid = Index("0L100");
    const size_t work = Index("0L400");
    EXPECT_LT(rapid, on);
    EXPECT_LT(on, work);
    EXPECT_TRUE(Logged("Sys:Dwell (2"));
}

// A "(" comment is no command: nothing is switched and no tool is changed.
TEST_F(ProgramLineTest, CommentsSwitchNothing) {
    ASSERT_TRUE(Run({"G1 X1.0 (M3 M8)", " (M3 M8 T5 M70)", "M5 ; M8"}));
    EXPECT_EQ(RanOf({"0O0,"}), Strings{});
    EXPECT_TRUE(tools.changes.empty());
    EXPECT_EQ(OutputStates.CoolantOn[0], 0);
    EXPECT_EQ(Arr(SimPosition()), (std::array<int64_t, 4>{100, 0, 0, 0}));
}

// An empty laser word matches nothing, and configured words are whole words.
TEST_F(ProgramLineTest, LaserWordsAreWholeWords) {
    GcodeCfg.LaserOn = "";
    GcodeCfg.OfukOn = "M13";
    ASSERT_TRUE(Run({"M130", "G1 X1.0"}));
    EXPECT_EQ(RanOf({"0O0,"}), Strings{});
    GcodeCfg = RGcodeCfg{};
}

// The tangential knife turns by the signed angle towards each cut: a left
// turn adds to A, a right turn takes off.
TEST_F(ProgramLineTest, KnifeTurnsTowardsTheCut) {
    Glob.AxisAType = 4;
    Glob.MaxTangAngle = 120;
    ASSERT_TRUE(Run({"G1 X10.0", "G1 Y10.0", "G1 X20.0"}));
    // Heading 0°, then 90° left (+900 steps), then 90° right (-900).
    EXPECT_EQ(Moves(), (Strings{"0L1000", "0L0,1000,0,900", "0L1000,0,0,-900"}));
}

// Tool words outside 1..64 or without a number are ignored; three digits
// read as their first two.
TEST_F(ProgramLineTest, ToolWordsTakeTwoDigitsAtMost) {
    ASSERT_TRUE(Run({"T0", "T65", "T", "T123", "T3"}));
    EXPECT_EQ(tools.changes, (std::vector<int>{-12, -3}));
    EXPECT_EQ(SpindleTool.AktTool, 3);
}

// G92 sets A where the axis stands, on the unit's counter too; G52 keeps
// its offset and moves nothing.
TEST_F(ProgramLineTest, PresetOfAAndLocalOffset) {
    ASSERT_TRUE(Run({"G52 X5.0 Y0.0 Z0.0 A0.0", "G92 A10.0", "G1 X1.0"}));
    EXPECT_EQ(RanOf({"0NA"}), Strings{"0NA100"});
    EXPECT_EQ(G52Offset.X, 5);
    EXPECT_EQ(SimPosition().A, 100);
}

// A tool number kept negative still names the tool in the spindle: a rapid
// move, a feed move and a helical arc to the same programmed Z all end
// where they end with the positive number, 3 mm (600 steps) higher for its
// correction.
TEST_F(ProgramLineTest, EveryMoveKindCorrectsTheSameTool) {
    tools.corrections[2] = {2.5L, 0.5L};
    const char* moves[] = {"G0 X1.0 Z-5.0", "G1 X1.0 Z-5.0", "G2 X2.0 Y0.0 Z-5.0 I0.5 J0.0"};
    for (const char* move : moves) {
        for (const int tool : {2, -2}) {
            SCOPED_TRACE(std::string(move) + " with T" + std::to_string(tool));
            ResetProgramState();
            ResetIp1();
            RunEnabled = true;
            SpindleTool.AktTool = tool;
            ASSERT_TRUE(Run({move}));
            EXPECT_EQ(SimPosition().Z, -400);
        }
    }
}

}  // namespace
}  // namespace tolvex
