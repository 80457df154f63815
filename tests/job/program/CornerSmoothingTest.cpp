/*
 * Runs SmoothCorners over short NC programs and compares the lines it leaves behind. Settings go
 * in through the global Glob and the program through the global NcLineList, which is also where
 * the result is read. Both must therefore be set before the call, and each test empties the list
 * and puts Glob back so that the next one starts clean.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Operator.h"
#include "config/Glob.h"
#include "job/program/CornerSmoothing.h"
#include "job/program/NcProgram.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

using Lines = std::vector<std::string>;

struct Case {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // With 0 corners are cut only once the program gives G64; with 1 they are cut from the start,
    // until a G61.
    uint8_t pathMode;
    bool chamferAll;
    Lines program;
    Lines smoothed;
};

// The cut starts t = 0.1 / sin(half the corner's inner angle) from the corner. For a right angle t
// = 0.1 / sin 45° ≈ 0.141, which gives X 9.859 before the corner and Y 0.141 after it.
const std::vector<Case> kCases = {
    {"RightAngleGetsTwoChamferPoints", 0, true, {"G64", "G1 X10.0", "G1 Y10.0 ;side"},
     {"G64", "G1 X   9.859 Y   0.000 Z   0.000", "G1 X  10.000 Y   0.141 Z   0.000", "G1 Y10.0 ;side"}},
    {"CommentGoesWithBothChamferLines", 1, true, {"G1 X10.0 ;c", "G1 Y10.0"},
     {"G1 X   9.859 Y   0.000 Z   0.000 ;c", "G1 X  10.000 Y   0.141 Z   0.000 ;c", "G1 Y10.0"}},
    {"ExactStopModeCopiesEverything", 1, true, {"G61", "G1 X10.0", "G1 Y10.0"}, {"G61", "G1 X10.0", "G1 Y10.0"}},
    {"WithoutContinuousPathNothingChanges", 0, true, {"G1 X10.0", "G1 Y10.0"}, {"G1 X10.0", "G1 Y10.0"}},
    {"SharpCornerKeptWithoutChamferAll", 1, false, {"G1 X10.0", "G1 Y10.0"}, {"G1 X10.0", "G1 Y10.0"}},
    // A 30 degree turn is below the limit angle: t = 0.1 / sin 75°.
    {"ShallowCornerChamferedWithoutChamferAll", 1, false, {"G1 X10.0", "G1 X18.66 Y5.0"},
     {"G1 X   9.896 Y   0.000 Z   0.000", "G1 X  10.090 Y   0.052 Z   0.000", "G1 X18.66 Y5.0"}},
    {"StraightRunStays", 1, true, {"G1 X10.0", "G1 X20.0"}, {"G1 X10.0", "G1 X20.0"}},
    {"RapidCornerStays", 1, true, {"G0 X10.0", "G1 Y10.0"}, {"G0 X10.0", "G1 Y10.0"}},
    // A turns with the linear axes: 90° reached at the corner, 1.414 % of
    // the incoming move before it.
    {"ChamferLinesCarryA", 1, true, {"G1 X10.0 A90.0", "G1 Y10.0"},
     {"G1 X   9.859 Y   0.000 Z   0.000 A  88.727", "G1 X  10.000 Y   0.141 Z   0.000 A  90.000", "G1 Y10.0"}},
    {"ChamferLinesCarryAOfTheOutgoingMove", 1, true, {"G1 X10.0", "G1 Y10.0 A-50.0"},
     {"G1 X   9.859 Y   0.000 Z   0.000 A   0.000", "G1 X  10.000 Y   0.141 Z   0.000 A  -0.707", "G1 Y10.0 A-50.0"}},
    // The X of a dwell is seconds: the corner is the one towards the next move.
    {"DwellIsNoPoint", 1, true, {"G1 X10.0 Y10.0", "G4 X2.0", "G1 X20.0"},
     {"G1 X   9.923 Y   9.923 Z   0.000", "G1 X  10.108 Y  10.000 Z   0.000", "G4 X2.0", "G1 X20.0"}},
};

class CornerSmoothingTest : public testing::TestWithParam<Case> {};

TEST_P(CornerSmoothingTest, Smooths) {
    const Case& c = GetParam();
    const TGlob saved = Glob;
    Glob.PathMode = c.pathMode;
    Glob.ChamferAll = c.chamferAll;
    // One pass only: the expected lines are those of a single cut, and a further pass would meet
    // the new, flatter corners.
    Glob.ChamferPass = 1;
    Glob.MaxPathError = 0.1L;
    Glob.InputFiltr = 0.01L;
    // The limit in degrees for turns cut without ChamferAll: 30° is below it, 90° above.
    Glob.MezniUhel[0] = 44;
    NcLineList.Clear();
    for (const auto& l : c.program) NcLineList.Append(l);
    SmoothCorners();
    Lines out;
    for (std::string_view t : NcLineList) out.emplace_back(t);
    EXPECT_EQ(out, c.smoothed);
    NcLineList.Clear();
    Glob = saved;
}

INSTANTIATE_TEST_SUITE_P(Corners, CornerSmoothingTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CornerSmoothing, StopsAfterAPassThatChangedNothing) {
    const TGlob saved = Glob;
    Glob.PathMode = 1;
    // Both right-angle corners are to stay, so the first of the three allowed passes changes
    // nothing.
    Glob.ChamferAll = 0;
    Glob.ChamferPass = 3;
    NcLineList.Clear();
    for (const char* l : {"G1 X10.0", "G1 Y10.0", "G1 X0.0"}) NcLineList.Append(l);
    test::ScriptedOperator op;
    OperatorScope scope(op);
    SmoothCorners();
    Lines captions;
    for (const auto& s : op.shown)
        if (s.target == "TMessageDialog") captions.push_back(s.text);
    // The whole list is compared, so a caption for pass 2/3 would fail the test.
    EXPECT_EQ(captions, Lines{"Počítám strojní dráhu, průchod:1/3"});
    NcLineList.Clear();
    Glob = saved;
}

}  // namespace
}  // namespace tolvex
