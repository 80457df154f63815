#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/runstate/LocalOffset.h"
#include "config/Glob.h"
#include "job/program/NcProgram.h"
#include "job/program/ProgramExtents.h"
#include "tools/ToolQueries.h"

namespace tolvex {
namespace {

struct Case {
    const char* name;
    std::vector<std::string> program;
    bool machine;
    bool ok;
    AxisPos4 min, max;
};

// Tool 2 is 5 mm longer than the reference: its Z in machine coordinates is 5 higher.
const std::vector<Case> kCases = {
    {"WorkCoordinates", {"T2", "G0 X0.0 Y0.0 Z5.0 A0.0", "G1 Z-1.0", "G1 X10.0 Y-3.0"}, false, true,
     {0, -3, -1, 0}, {10, 0, 5, 0}},
    {"MachineCoordinatesAddTheLengthCorrection", {"T2", "G0 X0.0 Y0.0 Z5.0 A0.0", "G1 Z-1.0"}, true, true,
     {0, 0, 4, 0}, {0, 0, 10, 0}},
    {"FirstMotionArcGivesNoExtents", {"T1", "G2 X10.0 Y0.0 I5.0 J0.0"}, false, false, {}, {}},
    {"FirstMoveWithoutZGivesNoExtents", {"T1", "G0 X1.0 Y1.0"}, false, false, {}, {}},
    {"PlaneWordBeforeTheFirstMoveDoesNotCount", {"G17", "T1", "G0 X1.0 Y1.0 Z1.0"}, false, true, {1, 1, 1, 0},
     {1, 1, 1, 0}},
    {"HalfCircleReachesItsTop", {"G0 X0.0 Y0.0 Z0.0", "G2 X10.0 Y0.0 I5.0 J0.0"}, false, true, {0, 0, 0, 0},
     {10, 5, 0, 0}},
    {"FullCircleIsWhole", {"G0 X0.0 Y0.0 Z0.0", "G3 X0.0 Y0.0 I5.0 J0.0"}, false, true, {0, -5, 0, 0},
     {10, 5, 0, 0}},
    // In XZ, G3 is the clockwise one in (X, Z): from the left of the centre up to its top.
    {"QuarterInXZ", {"G0 X0.0 Y0.0 Z0.0", "G18", "G3 X5.0 Z5.0 I5.0 K0.0"}, false, true, {0, 0, 0, 0},
     {5, 0, 5, 0}},
    {"G2InXZTurnsThreeQuarters", {"G0 X0.0 Y0.0 Z0.0", "G18", "G2 X5.0 Z5.0 I5.0 K0.0"}, false, true,
     {0, 0, -5, 0}, {10, 0, 5, 0}},
    // G18 G2 X10 Z0 R6 from the origin as the reader writes it: 113°, below the chord.
    {"RadiusArcInXZStaysBelowTheChord",
     {"G0 X0.0 Y0.0 Z0.0", "G18", "G2 X10.0 Z0.0 I5.0 K3.316624790355"}, false, true,
     {0, 0, 3.316624790355L - 6, 0}, {10, 0, 0, 0}},
    // An end a hair beside the start is a tiny arc, not a circle of 10 m.
    {"NearlyFlatArcIsNoCircle", {"G0 X0.0 Y0.0 Z0.0", "G2 X0.005 Y0.0 I0.0025 J-9999.999999687"}, false, true,
     {0, 0, 0, 0}, {0.005L, 0, 0, 0}},
    {"NoMotionGivesNoExtents", {"T1", "M3", "G17"}, false, false, {}, {}},
    {"LocalOffsetShifts", {"G0 X0.0 Y0.0 Z0.0", "G52 X100.0 Y0.0 Z0.0 A0.0", "G1 X1.0"}, false, true,
     {0, 0, 0, 0}, {101, 0, 0, 0}},
    {"CommentsAreNotRead", {"G0 X0.0 Y0.0 Z0.0 ;X99", "G1 X2.0 (Y-99)"}, false, true, {0, 0, 0, 0},
     {2, 0, 0, 0}},
};

class ProgramExtentsTest : public testing::TestWithParam<Case> {};

TEST_P(ProgramExtentsTest, Measures) {
    const Case& c = GetParam();
    StandInTools tools;
    tools.corrections[2] = {4, 1};
    ToolQueriesScope scope(tools);
    NcLineList.Clear();
    for (const auto& l : c.program) NcLineList.Append(l);
    AxisPos4 mn, mx;
    ASSERT_EQ(ComputeProgramExtents(c.machine, mn, mx), c.ok);
    if (c.ok) {
        EXPECT_NEAR(static_cast<double>(mn.X), static_cast<double>(c.min.X), 1e-9);
        EXPECT_NEAR(static_cast<double>(mn.Y), static_cast<double>(c.min.Y), 1e-9);
        EXPECT_NEAR(static_cast<double>(mn.Z), static_cast<double>(c.min.Z), 1e-9);
        EXPECT_NEAR(static_cast<double>(mx.X), static_cast<double>(c.max.X), 1e-9);
        EXPECT_NEAR(static_cast<double>(mx.Y), static_cast<double>(c.max.Y), 1e-9);
        EXPECT_NEAR(static_cast<double>(mx.Z), static_cast<double>(c.max.Z), 1e-9);
        EXPECT_EQ(G52Offset.X, 0);
    }
    NcLineList.Clear();
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramExtentsTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramExtents, HiddenLayersAreLeftOutWhenAsked) {
    const TGlob saved = Glob;
    Glob.MinMaxVisible = 1;
    Glob.Layer[1].Show = 1;
    Glob.Layer[2].Show = 0;
    NcLineList.Clear();
    for (const char* l : {"T1", "G0 X0.0 Y0.0 Z0.0 A0.0", "G1 X5.0", "T2", "G0 X50.0 Y0.0 Z0.0 A0.0", "T1", "G1 X7.0"})
        NcLineList.Append(l);
    AxisPos4 mn, mx;
    ASSERT_TRUE(ComputeProgramExtents(false, mn, mx));
    EXPECT_EQ(mn.X, 0);
    EXPECT_EQ(mx.X, 7);
    NcLineList.Clear();
    Glob = saved;
}

}  // namespace
}  // namespace tolvex
