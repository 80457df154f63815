#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "base/runstate/LocalOffset.h"
#include "config/Glob.h"
#include "job/geometry/ArcDirection.h"
#include "job/geometry/Geometry4.h"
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

// The box of an arc worked out piece by piece as the extents' own rule has
// it: a piece of at most half a turn passes a quadrant direction when the
// way there from its start, whole turns taken off (TurnRemainder, itself
// fmod's to the last bit) and brought into [0, 2π), is within its sweep.
void BoxByTurnRemainder(const AxisPos4& start, const AxisPos4& end, const AxisPos4& centre, bool clockwise,
                        AxisPos4& mn, AxisPos4& mx) {
    constexpr long double pi = std::numbers::pi_v<long double>;
    auto widen = [&](const AxisPos4& p) {
        for (int i = 0; i < 4; ++i) {
            const long double v = (&p.X)[i];
            if (v < (&mn.X)[i]) (&mn.X)[i] = v;
            if (v > (&mx.X)[i]) (&mx.X)[i] = v;
        }
    };
    const long double r = PlaneDistance(centre, start);
    auto piece = [&](const AxisPos4& s, const AxisPos4& e, long double a0, long double sweep) {
        widen(s);
        widen(e);
        for (int k = 0; k < 4; ++k) {
            volatile long double q = k * pi / 2;
            long double d = TurnRemainder(sweep >= 0 ? q - a0 : a0 - q);
            if (d < 0) d += 2 * pi;
            if (d <= std::fabs(sweep)) widen(PointOnCircle(s, centre, r, std::cos(q), std::sin(q)));
        }
    };
    const long double a0 = VectorAngle(centre, start);
    const long double sweep = ArcSweep(start, end, centre, clockwise, a0);
    if (std::fabs(sweep) <= pi) {
        piece(start, end, a0, sweep);
        return;
    }
    const AxisPos4 mid = PointOnCircle(start, centre, r, a0 + sweep / 2);
    piece(start, mid, a0, sweep / 2);
    piece(mid, end, a0 + sweep / 2, sweep / 2);
}

// The arcs of the box tests: sweeps from a hair to a full circle, a half
// turn and a unit of the last place either side of it included, about
// centres at the origin and away from it.
constexpr long double kArcPi = std::numbers::pi_v<long double>;
const long double kArcSweeps[] = {1e-9L, 0.3L, kArcPi / 2, std::nextafter(kArcPi, 0.0L), kArcPi,
                                  std::nextafter(kArcPi, 4.0L), 2.5L, 3 * kArcPi / 2, 6.2L, 2 * kArcPi};
const AxisPos4 kArcCentres[] = {{0, 0, 0, 0}, {-20.125L, 7.5L, -3.25L, 0}, {300.1L, -0.2L, 55.7L, 0}};

// The four coordinates' 80 bits, padding left out.
bool SameBits(const AxisPos4& a, const AxisPos4& b) {
    for (int i = 0; i < 4; ++i)
        if (std::memcmp(&a.X + i, &b.X + i, 10) != 0) return false;
    return true;
}

// Arcs starting on each quadrant direction and a few units of the last
// place either side of it, of every sweep up to a full circle, either way
// round and in every plane: their boxes are those of the rule above, to the
// last bit.
TEST(ProgramExtents, ArcBoxesPassTheQuadrantsWholeTurnsOffTell) {
    constexpr long double pi = kArcPi;
    int arcs = 0;
    for (uint8_t plane = 1; plane <= 3; ++plane) {
        ActivePlane = plane;
        for (const AxisPos4& centre : kArcCentres) {
            for (long double radius : {1.5L, 0.001L, 250.0L}) {
                for (int k = 0; k < 4; ++k) {
                    for (int ulps = -4; ulps <= 4; ++ulps) {
                        long double a = k * pi / 2;
                        for (int i = 0; i < std::abs(ulps); ++i) a = std::nextafter(a, ulps < 0 ? -10.0L : 10.0L);
                        for (long double sweep : kArcSweeps) {
                            for (bool clockwise : {false, true}) {
                                const long double turn = clockwise ? -sweep : sweep;
                                const AxisPos4 start = PointOnCircle(centre, centre, radius, a);
                                const AxisPos4 end =
                                    sweep == 2 * pi ? start : PointOnCircle(centre, centre, radius, a + turn);
                                AxisPos4 mn{9999, 9999, 9999, 9999}, mx{-9999, -9999, -9999, -9999};
                                AxisPos4 wantMn = mn, wantMx = mx;
                                AddArcBox(start, end, centre, clockwise, mn, mx);
                                BoxByTurnRemainder(start, end, centre, clockwise, wantMn, wantMx);
                                SCOPED_TRACE(testing::Message() << "plane " << int(plane) << " k " << k << " ulps "
                                                                << ulps << " sweep " << double(turn) << " r "
                                                                << double(radius));
                                ASSERT_TRUE(SameBits(mn, wantMn));
                                ASSERT_TRUE(SameBits(mx, wantMx));
                                ++arcs;
                            }
                        }
                    }
                }
            }
        }
    }
    ActivePlane = 1;
    EXPECT_EQ(arcs, 3 * 3 * 3 * 4 * 9 * 10 * 2);
}

// The same arcs measured into boxes that already hold their circle's
// square in the plane (its sides where the centre's coordinates less and
// plus the radius put them), or all of it but one side by a unit of the
// last place, or all of it but shifted a little: the boxes they leave are
// those of the rule above, to the last bit, whether the arc's own points
// are looked at or only its ends.
TEST(ProgramExtents, ArcsWithinTheirBoxWidenItAsTheirPointsWould) {
    constexpr long double pi = kArcPi;
    int shortcuts = 0;
    for (uint8_t plane = 1; plane <= 3; ++plane) {
        ActivePlane = plane;
        const int u = plane == 3 ? 1 : 0, v = plane == 1 ? 1 : 2;
        for (const AxisPos4& centre : kArcCentres) {
            for (long double radius : {1.5L, 250.0L}) {
                for (int k = 0; k < 4; ++k) {
                    for (int ulps = -1; ulps <= 1; ++ulps) {
                        long double a = k * pi / 2;
                        if (ulps != 0) a = std::nextafter(a, ulps < 0 ? -10.0L : 10.0L);
                        const AxisPos4 start = PointOnCircle(centre, centre, radius, a);
                        const long double r = PlaneDistance(centre, start);
                        AxisPos4 square[2] = {{-9999, -9999, -9999, -9999}, {9999, 9999, 9999, 9999}};
                        for (int side = 0; side < 2; ++side) {
                            (&square[side].X)[u] = (&centre.X)[u] + (side == 0 ? -r : r);
                            (&square[side].X)[v] = (&centre.X)[v] + (side == 0 ? -r : r);
                        }
                        // The square; each side pulled in by a unit of the last place; shifted.
                        std::vector<std::pair<AxisPos4, AxisPos4>> boxes(6, {square[0], square[1]});
                        for (int b = 1; b <= 4; ++b) {
                            long double& side = (b <= 2 ? (&boxes[b].first.X) : (&boxes[b].second.X))[b % 2 ? u : v];
                            side = std::nextafter(side, b <= 2 ? 1e6L : -1e6L);
                        }
                        (&boxes[5].first.X)[v] += 0.5L;
                        (&boxes[5].second.X)[v] += 0.5L;
                        for (long double sweep : kArcSweeps) {
                            for (bool clockwise : {false, true}) {
                                const long double turn = clockwise ? -sweep : sweep;
                                const AxisPos4 end =
                                    sweep == 2 * pi ? start : PointOnCircle(centre, centre, radius, a + turn);
                                for (const auto& [low, high] : boxes) {
                                    AxisPos4 mn = low, mx = high, wantMn = low, wantMx = high;
                                    AddArcBox(start, end, centre, clockwise, mn, mx);
                                    BoxByTurnRemainder(start, end, centre, clockwise, wantMn, wantMx);
                                    SCOPED_TRACE(testing::Message() << "plane " << int(plane) << " k " << k << " ulps "
                                                                    << ulps << " sweep " << double(turn));
                                    ASSERT_TRUE(SameBits(mn, wantMn));
                                    ASSERT_TRUE(SameBits(mx, wantMx));
                                    if (&low == &boxes[0].first && SameBits(mn, low) && SameBits(mx, high)) ++shortcuts;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    ActivePlane = 1;
    // Within its own square an arc changes nothing but where an end, put
    // there by the radius given rather than the one measured, lies a unit
    // of the last place beyond it.
    EXPECT_GT(shortcuts, 3 * 3 * 2 * 4 * 3 * 10 * 2 * 9 / 10);
}

}  // namespace
}  // namespace tolvex
