#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "job/geometry/Geometry4.h"

namespace tolvex {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

class Geometry4 : public ::testing::Test {
protected:
    void TearDown() override { ActivePlane = 1; }
};

AxisPos4 P(long double x, long double y, long double z = 0, long double a = 0) { return {x, y, z, a}; }

TEST_F(Geometry4, VectorAngleGivesExactAxisDirections) {
    struct Case {
        const char* name;
        uint8_t plane;
        AxisPos4 from, to;
        long double expected;
    };
    const std::vector<Case> cases = {
        {"coincident within 1e-6", 1, P(0, 0), P(1e-7L, -1e-7L), 0},
        {"+x", 1, P(0, 0), P(5, 0), 0},
        {"+y", 1, P(0, 0), P(0, 2), kPi / 2},
        {"-x", 1, P(0, 0), P(-1, 0), kPi},
        {"-y", 1, P(0, 0), P(0, -1), 3 * kPi / 2},
        {"third quadrant", 1, P(1, 1), P(0, 0), 5 * kPi / 4},
        {"XZ plane uses Z", 2, P(0, 7), P(0, 3, -1), 3 * kPi / 2},
        {"YZ plane uses Y and Z", 3, P(9, 0, 0), P(-9, -1, 0), kPi},
        {"unknown plane", 0, P(0, 0), P(1, 1), 0},
    };
    for (const auto& c : cases) {
        ActivePlane = c.plane;
        const long double a = VectorAngle(c.from, c.to);
        if (c.name == std::string("third quadrant")) {
            EXPECT_NEAR(static_cast<double>(a), static_cast<double>(c.expected), 1e-15) << c.name;
        } else {
            EXPECT_EQ(a, c.expected) << c.name;
        }
    }
    ActivePlane = 3;
    EXPECT_EQ(VectorAngleXY(P(0, 0), P(-1, 0)), kPi);
}

TEST_F(Geometry4, NormalizeAngleTurnsOnceAndSnaps) {
    struct Case {
        long double in, out;
    };
    const std::vector<Case> cases = {
        {7 * kPi, 5 * kPi},
        {-kPi / 2 + 1e-16L, 3 * kPi / 2},
        {2 * kPi - 1e-16L, 0},
        {1e-16L, 0},
        {kPi + 5e-16L, kPi},
        {kPi / 2 - 5e-16L, kPi / 2},
        {-1, 2 * kPi - 1},
        {1, 1},
    };
    for (const auto& c : cases) {
        long double a = c.in;
        NormalizeAngle(a);
        EXPECT_EQ(a, c.out) << static_cast<double>(c.in);
    }
}

// The three plane directions of one vector, whatever the active plane.
TEST_F(Geometry4, PlaneAnglesGivesTheDirectionInEachPlane) {
    struct Case {
        const char* name;
        AxisPos4 from, to;
        long double xy, xz, yz;
    };
    const std::vector<Case> cases = {
        {"up and right", P(0, 0, 0), P(1, 0, 1), 0, kPi / 4, kPi / 2},
        {"down and left", P(0, 0, 0), P(-1, 0, -1), kPi, 5 * kPi / 4, 3 * kPi / 2},
        {"coincident within 1e-6", P(0, 0, 0), P(1e-6L, -1e-6L, 1e-6L), 0, 0, 0},
        // Only Z moves: XY has no direction and stays 0, the others point up.
        {"along Z alone", P(5, 5, 5), P(5, 5, 2), 0, 3 * kPi / 2, 3 * kPi / 2},
        // Beyond the coincidence a tiny difference still counts in its plane.
        {"tiny X beside a long Y", P(0, 0, 0), P(-1e-7L, 4, 0), kPi / 2 + 2.5e-8L, kPi, 0},
        {"from a point off the origin", P(10, 20, 30), P(10, 10, 30), 3 * kPi / 2, 0, kPi},
    };
    for (const uint8_t plane : {1, 2, 0}) {
        ActivePlane = plane;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", active plane " << int{plane});
            const PlaneDirections d = PlaneAngles(c.from, c.to);
            EXPECT_NEAR(static_cast<double>(d.xy), static_cast<double>(c.xy), 1e-15);
            EXPECT_NEAR(static_cast<double>(d.xz), static_cast<double>(c.xz), 1e-15);
            EXPECT_NEAR(static_cast<double>(d.yz), static_cast<double>(c.yz), 1e-15);
        }
    }
    // The axis directions are exact, as VectorAngle gives them.
    const PlaneDirections d = PlaneAngles(P(0, 0, 0), P(-1, 0, -1));
    EXPECT_EQ(d.xy, kPi);
    EXPECT_EQ(d.yz, 3 * kPi / 2);
}

TEST_F(Geometry4, PointsEqualWithinOneMicron) {
    EXPECT_TRUE(PointsEqual(P(0, 0, 0, 0), P(0, 0, 0, 1e-6L)));
    EXPECT_FALSE(PointsEqual(P(0, 0, 0, 0), P(0, 0, 1.1e-6L, 0)));
    EXPECT_FALSE(PointsEqual(P(0, 0, 0, 0), P(-1.1e-6L, 0, 0, 0)));
}

TEST_F(Geometry4, PlaneDistanceFollowsThePlane) {
    const AxisPos4 a = P(0, 5, 0), b = P(3, 9, 4);
    const std::vector<std::pair<uint8_t, long double>> cases = {{1, 5}, {2, 5}, {3, std::sqrt(32.0L)}, {0, 0}};
    for (const auto& [plane, expected] : cases) {
        ActivePlane = plane;
        EXPECT_NEAR(static_cast<double>(PlaneDistance(a, b)), static_cast<double>(expected), 1e-15) << int(plane);
    }
    EXPECT_EQ(Distance3D(P(1, 2, 3), P(1, 2 + 3, 3 + 4)), 5);
    const AxisPos4 sum = AddPoints(P(1, 2, 3, 4), P(10, 20, 30, 40));
    EXPECT_TRUE(PointsEqual(sum, P(11, 22, 33, 44)));
}

// The quick answer must be the full distance's, also at the limit itself,
// one axis at a time and for moves short on every axis but long together.
TEST_F(Geometry4, WithinDistanceDecidesAsTheFullDistance) {
    const long double lim = 0.000001L;
    struct Case {
        const char* name;
        AxisPos4 a, b;
        bool within;
    } const cases[] = {
        {"on the limit along X", P(5, 5, 5), P(5 + lim, 5, 5), Distance3D(P(5, 5, 5), P(5 + lim, 5, 5)) <= lim},
        {"exactly the limit from zero", P(0, 0, 0), P(0, 0, -lim), true},
        {"just beyond along Z", P(0, 0, 0), P(0, 0, 1.0000001L * lim), false},
        {"short on each axis, long together", P(1, 1, 1), P(1 + 0.8L * lim, 1 + 0.8L * lim, 1), false},
        {"short on each axis and together", P(1, 1, 1), P(1 + 0.5L * lim, 1 - 0.5L * lim, 1), true},
        {"the same point", P(7, 8, 9), P(7, 8, 9), true},
        {"A does not count", P(0, 0, 0, 0), P(0, 0, 0, 90), true},
        {"a far move", P(0, 0, 0), P(199.63L, 0.035L, -0.5L), false},
        {"not a number", P(0, 0, 0), P(std::nanl(""), 0, 0), false},
    };
    for (const Case& c : cases) EXPECT_EQ(WithinDistance3D(c.a, c.b, lim), c.within) << c.name;
    // Moves around the limit in every direction, as the program passes meet them.
    for (int i = 0; i < 2000; ++i) {
        const long double t = i * 0.001L - 1;
        const AxisPos4 from = P(100 + t, -3 * t, t / 7);
        const AxisPos4 to = P(from.X + lim * std::cos(t * 3), from.Y + lim * std::sin(t * 3) * (1 + t / 1000),
                              from.Z + lim * t / 10);
        ASSERT_EQ(WithinDistance3D(from, to, lim), Distance3D(from, to) <= lim) << i;
    }
}

// The direction of one vector in each plane: XY, XZ and YZ in turn.
TEST_F(Geometry4, VectorAngleGivesTheDirectionInEachPlane) {
    struct Case {
        AxisPos4 to;
        long double xy, xz, yz;
    };
    const std::vector<Case> cases = {
        {P(1, 0, 1), 0, kPi / 4, kPi / 2},
        {P(-1, 0, -1), kPi, 5 * kPi / 4, 3 * kPi / 2},
        {P(0, 0, 1e-7L), 0, 0, 0},
    };
    for (const auto& c : cases) {
        const long double expected[] = {c.xy, c.xz, c.yz};
        for (uint8_t plane = 1; plane <= 3; ++plane) {
            ActivePlane = plane;
            EXPECT_NEAR(static_cast<double>(VectorAngle(P(0, 0, 0), c.to)), static_cast<double>(expected[plane - 1]),
                        1e-15)
                << "plane " << int(plane);
        }
    }
}

TEST_F(Geometry4, CornerCosineOfConsecutiveMoves) {
    struct Case {
        AxisSteps4 p, c, n;
        long double expected;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0, 0}, {10, 0, 0, 0}, {20, 0, 0, 0}, -1},
        {{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 10, 0, 0}, 0},
        {{0, 0, 0, 0}, {10, 0, 0, 0}, {0, 0, 0, 0}, 1},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {10, 0, 0, 0}, 0},
        {{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 0, 0, 99}, 0},  // A does not count
    };
    for (const auto& c : cases) EXPECT_NEAR(static_cast<double>(CornerCosine(c.p, c.c, c.n)), static_cast<double>(c.expected), 1e-15);
}

TEST_F(Geometry4, ArcFromChordPutsTheCentreLeftForPositiveAngles) {
    struct Case {
        const char* name;
        uint8_t plane;
        AxisPos4 s, e;
        long double angle;
        long double cu, cv, r;
    };
    const std::vector<Case> cases = {
        {"half circle ccw", 1, P(1, 0), P(-1, 0), kPi, 0, 0, 1},
        {"half circle cw", 1, P(1, 0), P(-1, 0), -kPi, 0, 0, 1},
        {"quarter ccw", 1, P(1, 0), P(0, 1), kPi / 2, 0, 0, 1},
        {"quarter cw has the centre on the other side", 1, P(1, 0), P(0, 1), -kPi / 2, 1, 1, 1},
        {"XZ plane", 2, P(2, 0, 5), P(2, 0, 1), kPi, 2, 3, 2},
    };
    for (const auto& c : cases) {
        ActivePlane = c.plane;
        AxisPos4 centre = P(7, 7, 7, 7);
        long double r = 0;
        ArcFromChord(c.s, c.e, c.angle, centre, r);
        const long double u = c.plane == 3 ? centre.Y : centre.X;
        const long double v = c.plane == 1 ? centre.Y : centre.Z;
        EXPECT_NEAR(static_cast<double>(u), static_cast<double>(c.cu), 1e-15) << c.name;
        EXPECT_NEAR(static_cast<double>(v), static_cast<double>(c.cv), 1e-15) << c.name;
        EXPECT_NEAR(static_cast<double>(r), static_cast<double>(c.r), 1e-15) << c.name;
        EXPECT_EQ(centre.A, 7) << c.name;
    }
}

// A point on a circle is where the angle's own cosine and sine put it, to
// the last bit, in every plane and for angles of every size the arcs of a
// program give (the preview and the extents are compared bit for bit).
TEST_F(Geometry4, PointOnCircleIsWhereTheAnglesCosineAndSinePutIt) {
    const long double angles[] = {0, 0.5L, kPi / 4, 0.78539816339744830963L, 0.9L, 1, kPi / 2, 2.5L, kPi,
                                  -kPi, 4.71238898038468985769L, 2 * kPi, 7, 12.5L, -0.3L, -3.9L, 1e-12L, 1000.25L};
    const AxisPos4 base = P(3.25L, -7.5L, 1.125L, 45);
    const AxisPos4 centre = P(-20.5L, 11.75L, -4.5L, 0);
    for (uint8_t plane = 1; plane <= 4; ++plane) {
        ActivePlane = plane;
        for (long double a : angles) {
            SCOPED_TRACE(static_cast<double>(a));
            volatile long double angle = a;
            const long double c = std::cos(angle), s = std::sin(angle);
            const AxisPos4 got = PointOnCircle(base, centre, 12.345L, angle);
            const AxisPos4 want = PointOnCircle(base, centre, 12.345L, c, s);
            EXPECT_EQ(std::memcmp(&got.X, &want.X, 10), 0);
            EXPECT_EQ(std::memcmp(&got.Y, &want.Y, 10), 0);
            EXPECT_EQ(std::memcmp(&got.Z, &want.Z, 10), 0);
            EXPECT_EQ(std::memcmp(&got.A, &want.A, 10), 0);
        }
    }
}

// An arc asks for the direction of the same vectors more than once, and
// for the point at the same angle: each answer is that of its own vector or
// angle, to the last bit, whatever was asked before. The directions are
// compared with the answer worked out anew (two other vectors asked first
// push the vector out of what is remembered), vectors a bit
// apart and of zeros of either sign asked in turn; the points with the
// angle's own cosine and sine, about a centre of -0 coordinates so that a
// zero sine's sign shows.
TEST_F(Geometry4, AnswersAskedAgainAreThoseOfTheirOwnVectorOrAngle) {
    const long double u = 1.5L, v = -0.1L;
    const long double un = std::nextafter(u, 2.0L), vn = std::nextafter(v, 0.0L);
    const std::vector<AxisPos4> vectors = {
        P(u, v),  P(u, v),   P(u, vn), P(un, v), P(u, v),  P(v, u),   P(-u, v),  P(u, -v), P(-u, -v), P(u, v),
        P(0, u),  P(-0.0L, u), P(0, u), P(u, 0),  P(u, -0.0L), P(-u, 0), P(-u, -0.0L), P(0, -u), P(-0.0L, -u),
        P(1e-7L, 2e-7L), P(2e-6L, 1e-7L), P(v, vn), P(vn, v), P(v, vn), P(u, vn), P(u, v)};
    const AxisPos4 from = P(0, 0);
    for (size_t i = 0; i < vectors.size(); ++i) {
        SCOPED_TRACE(i);
        const long double got = VectorAngle(from, vectors[i]);
        VectorAngle(from, P(3, 5));
        VectorAngle(from, P(-7, 2));
        const long double fresh = VectorAngle(from, vectors[i]);
        EXPECT_EQ(std::memcmp(&got, &fresh, 10), 0);
    }

    const AxisPos4 centre = P(-0.0L, -0.0L, -0.0L, 0);
    const long double angles[] = {0.75L, 0.75L, -0.0L, 0, -0.0L, -0.0L, 0, 0, 4.5L, std::nextafter(4.5L, 5.0L),
                                  4.5L, 4.5L, 0.75L};
    for (uint8_t plane = 1; plane <= 3; ++plane) {
        ActivePlane = plane;
        for (long double a : angles) {
            SCOPED_TRACE(static_cast<double>(a));
            volatile long double angle = a;
            const AxisPos4 got = PointOnCircle(P(1, 2, 3), centre, 1, angle);
            const AxisPos4 want = PointOnCircle(P(1, 2, 3), centre, 1, std::cos(angle), std::sin(angle));
            EXPECT_EQ(std::memcmp(&got.X, &want.X, 10), 0);
            EXPECT_EQ(std::memcmp(&got.Y, &want.Y, 10), 0);
            EXPECT_EQ(std::memcmp(&got.Z, &want.Z, 10), 0);
        }
    }
}

// The remainder of a turn is fmod's to the last bit, sign and zeros
// included: at the turns themselves, a hair either side, within two turns
// and beyond them, and for what is not a number.
TEST_F(Geometry4, TurnRemainderIsFmodOfOneTurn) {
    const long double turn = 2 * kPi;
    std::vector<long double> values = {0, -0.0L, turn, -turn, 2 * turn, -2 * turn, 3 * turn, kPi, -kPi,
                                       1e-30L, -1e-30L, 1e30L, -1e30L, INFINITY, -INFINITY, NAN};
    for (long double t : {turn, 2 * turn, kPi, 3 * kPi}) {
        values.push_back(std::nextafter(t, 0.0L)), values.push_back(std::nextafter(t, 100.0L));
        values.push_back(-std::nextafter(t, 0.0L)), values.push_back(-std::nextafter(t, 100.0L));
    }
    uint64_t seed = 77;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        values.push_back((static_cast<long double>(seed >> 11) / 9007199254740992.0L - 0.5L) * 6 * turn);
    }
    for (long double d : values) {
        const long double got = TurnRemainder(d), want = std::fmod(d, turn);
        if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(got)) << static_cast<double>(d);
            continue;
        }
        ASSERT_EQ(std::memcmp(&got, &want, 10), 0) << static_cast<double>(d);
    }
}

TEST_F(Geometry4, ArcCentreIsLeftAloneInAnUnknownPlane) {
    ActivePlane = 0;
    AxisPos4 centre = P(7, 7, 7, 7);
    long double r = 1;
    ArcFromChord(P(1, 0), P(-1, 0), kPi, centre, r);
    EXPECT_TRUE(PointsEqual(centre, P(7, 7, 7, 7)));
}

TEST_F(Geometry4, RadiusAnglesOfArcs) {
    struct Case {
        AxisPos4 s, e;
        long double angle, start, end;
    };
    const std::vector<Case> cases = {
        {P(1, 0), P(0, 1), kPi / 2, 0, kPi / 2},
        {P(0, 1), P(1, 0), -kPi / 2, kPi / 2, 0},
        {P(1, 0), P(-1, 0), kPi, 0, kPi},
        {P(1, 0), P(-1, 0), -kPi, 0, kPi},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(static_cast<double>(StartRadiusAngle(c.s, c.e, c.angle)), static_cast<double>(c.start), 1e-15);
        EXPECT_NEAR(static_cast<double>(EndRadiusAngle(c.s, c.e, c.angle)), static_cast<double>(c.end), 1e-15);
    }
}

TEST_F(Geometry4, ConversionsKeepOnlyTheAxesOfTheRecord) {
    const AxisPos4 full = P(1, 2, 3, 4);
    long double angle = 0;
    AxisPos4 end;
    UnpackSegment(PackSegment(full, 0.5L), angle, end);
    EXPECT_EQ(angle, 0.5L);
    EXPECT_TRUE(PointsEqual(end, P(1, 2, 0, 0)));
    UnpackSegment3D(PackSegment3D(full, -0.25L), angle, end);
    EXPECT_EQ(angle, -0.25L);
    EXPECT_TRUE(PointsEqual(end, P(1, 2, 3, 0)));
    EXPECT_TRUE(PointsEqual(CopyPointXYZ(full), P(1, 2, 3, 0)));
    EXPECT_TRUE(PointsEqual(XYToPoint(PointToXY(full)), P(1, 2, 0, 0)));
}

}  // namespace
}  // namespace tolvex
