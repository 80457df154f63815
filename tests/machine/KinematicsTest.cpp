#include "machine/Kinematics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/AppState.h"
#include "config/Glob.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

// A machine with different steps per mm on every axis so that a wrong axis
// or a wrong scale shows in the numbers: X, Y 100 steps/mm, Z 200, A 10
// steps per degree; axis maxima 100, 100, 50 mm/s and 90 °/s.
class KinematicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Glob;
        savedOverride_ = FeedOverride;
        Glob.StepsPerMmIp1 = {100, 100, 200, 10};
        Glob.AxisMaxSpeedIp1 = {100, 100, 50, 90};
        Glob.StepsPerMmIp2 = {50, 50, 50, 50};
        Glob.AxisMaxSpeedIp2 = {20, 20, 20, 20};
        Glob.StepsPerMmIp3 = {80, 40, 40, 40};
        Glob.AxisMaxSpeedIp3 = {10, 10, 10, 10};
        Glob.MinSpeedValue = 10;
        Glob.MaxSpeedValue = 50000;
        Glob.SpeedScaleIp1 = 100;
        Glob.SpeedScaleIp2 = 50;
        Glob.SpeedScaleIp3 = 40;
        Glob.MinFeedIp1 = 0.1L;
        Glob.MinFeedIp2 = 0.2L;
        Glob.MinFeedIp3 = 0.25L;
        Glob.DefaultRychloposuv = 50;
        Glob.AxisAType = 0;
        LoadedJob.JobWithoutRotaryFeed = 1;
        Glob.KompenzaceZkoseniXY = 0;
        Glob.KompenzaceZkoseniYX = 0;
        FeedOverride = 1;
    }
    void TearDown() override {
        Glob = saved_;
        FeedOverride = savedOverride_;
    }

private:
    TGlob saved_;
    long double savedOverride_ = 1;
};

AxisSteps4 S(int64_t x, int64_t y, int64_t z, int64_t a) { return {x, y, z, a}; }

TEST_F(KinematicsTest, NullMoveGivesThousandOnEveryInterpolator) {
    const AxisSteps4 p = S(5, -7, 9, 11);
    for (bool rapid : {false, true}) EXPECT_EQ(MoveSpeedIp1(p, p, rapid, 80), 1000) << rapid;
    EXPECT_EQ(MoveSpeedIp1(p, p, false, 0), 1000);
    EXPECT_EQ(MoveSpeedIp2(p, p, 10), 1000);
    EXPECT_EQ(MoveSpeedIp3(p, p, 10), 1000);
    // A alone is no null move even while A follows another axis:
    // round(5 mm/s × 10 steps) = 50.
    Glob.AxisAType = 1;
    EXPECT_EQ(MoveSpeedIp1(S(0, 0, 0, 0), S(0, 0, 0, 50), false, 5), 50);
}

struct SpeedCase {
    const char* name;
    AxisSteps4 to;
    bool rapid;
    long double feed;
    long double override_;
    int32_t maxSpeedValue;
    int32_t expected;
};

// From the origin. V = round(feed × scale) of the longest axis, then the
// diagonal rapid cap, the axis maxima, the A-only rapid and the override bound.
const SpeedCase kSpeedCases[] = {
    {"X alone, rapid, not capped by the rapid speed", {10000, 0, 0, 0}, true, 80, 1, 50000, 8000},
    // round(cos 45° × 50 × 100) = round(3535.53) = 3536
    {"45 degree rapid capped", {10000, 10000, 0, 0}, true, 80, 1, 50000, 3536},
    {"45 degree feed move not capped", {10000, 10000, 0, 0}, false, 80, 1, 50000, 8000},
    // atan(5000/10000) = 26.565°, cos = 0.894427 → round(4472.1) = 4472
    {"shallow diagonal rapid capped by its cosine", {-10000, 5000, 0, 0}, true, 80, 1, 50000, 4472},
    {"diagonal rapid with Z is not capped", {10000, 10000, 100, 0}, true, 80, 1, 50000, 8000},
    // Z: V = 200 × 200 = 40000 steps/s, but Z may do 50 × 200 = 10000
    {"axis maximum lengthens the move", {0, 0, 2000, 0}, false, 200, 1, 50000, 10000},
    // A alone as a rapid: TruncFloat(90 °/s × 10) whatever the feed
    {"A-only rapid at the A maximum", {0, 0, 0, 900}, true, 5, 1, 50000, 900},
    {"feed below the minimum feed is raised", {10000, 0, 0, 0}, false, 0.01L, 1, 50000, 10},
    // V = 15; 15 × 0.5 < 10 → TruncFloat(10 / 0.5) = 20
    {"override 0.5 lifts V above the minimum", {10000, 0, 0, 0}, false, 0.15L, 0.5L, 50000, 20},
    {"override 0.5, rapid keeps its V", {10000, 0, 0, 0}, true, 0.15L, 0.5L, 50000, 15},
    // V = 10000; 10000 × 2 > 8000 → TruncFloat(8000 / 2) = 4000
    {"override 2 bounded by the maximum speed value", {10000, 0, 0, 0}, false, 100, 2, 8000, 4000},
    // TruncFloat(8000 / 3) = 2666
    {"override bound truncates", {10000, 0, 0, 0}, false, 100, 3, 8000, 2666},
    {"override 0 leaves V alone", {10000, 0, 0, 0}, false, 80, 0, 50000, 8000},
};

TEST_F(KinematicsTest, MoveSpeedIp1Table) {
    for (const SpeedCase& c : kSpeedCases) {
        FeedOverride = c.override_;
        Glob.MaxSpeedValue = c.maxSpeedValue;
        EXPECT_EQ(MoveSpeedIp1(S(0, 0, 0, 0), c.to, c.rapid, c.feed), c.expected) << c.name;
    }
}

TEST_F(KinematicsTest, RotaryFeedCountsTheTurnOfA) {
    // A turns 90° at radius 10 mm (Z = 10 mm = 2000 steps): the path is
    // 2π × 10 / 4 = 15.708 mm, 1.5708 s at 10 mm/s, for 900 A steps:
    // V = round(900 / 1.5708) = 573.
    LoadedJob.JobWithoutRotaryFeed = 0;
    EXPECT_EQ(MoveSpeedIp1(S(0, 0, 2000, 0), S(0, 0, 2000, 900), false, 10), 573);
    EXPECT_EQ(RotaryMoveLength(S(0, 0, 2000, 0), S(0, 0, 2000, 900), 10), 573);
    // The same move while the job has no rotary feed runs A at the feed
    // itself: V = round(10 × 10) = 100.
    LoadedJob.JobWithoutRotaryFeed = 1;
    EXPECT_EQ(MoveSpeedIp1(S(0, 0, 2000, 0), S(0, 0, 2000, 900), false, 10), 100);
}

TEST_F(KinematicsTest, AuxiliaryInterpolators) {
    // Ip2: 1000 X steps at 10 mm/s = 500 steps/s; at 40 mm/s the 20 mm/s
    // maximum (1000 steps/s) holds it.
    EXPECT_EQ(MoveSpeedIp2(S(0, 0, 0, 0), S(1000, 0, 0, 0), 10), 500);
    EXPECT_EQ(MoveSpeedIp2(S(0, 0, 0, 0), S(1000, 0, 0, 0), 40), 1000);
    EXPECT_EQ(MoveSpeedIp2(S(0, 0, 0, 0), S(1000, 0, 0, 0), 0.01L), 10);   // raised to MinFeedIp2
    // Ip3: Y is the longest axis and its 40 steps/mm the scale: round(5 × 40) = 200.
    EXPECT_EQ(MoveSpeedIp3(S(0, 0, 0, 0), S(100, -400, 0, 0), 5), 200);
}

struct DeltaCase {
    AxisSteps4 to;
    int32_t delta;
    long double scale;
};

TEST_F(KinematicsTest, LongestAxisDeltaTiesGoToTheEarlierAxis) {
    const StepsPerMm4 k = {100, 200, 300, 400};
    const DeltaCase cases[] = {
        {{-300, 300, 100, 300}, 300, 100},
        {{5, 300, -300, 300}, 300, 200},
        {{0, 0, 7, -7}, 7, 300},
        {{0, 0, 0, -9}, 9, 400},
        {{0, 0, 0, 0}, 0, 100},
        {{(int64_t{1} << 32) + 5, 0, 0, 0}, 5, 100},   // the low 32 bits
    };
    for (const DeltaCase& c : cases) {
        long double scale = -1;
        EXPECT_EQ(LongestAxisDelta(S(0, 0, 0, 0), c.to, k, scale), c.delta);
        EXPECT_EQ(scale, c.scale);
    }
}

TEST_F(KinematicsTest, ConversionsRoundHalvesToEvenAndApplyTheSkew) {
    // No skew: plain scaling, halves to even (0.125 × 100 = 12.5 → 12, 0.375 × 100 → 38).
    Glob.StepsPerMmIp2 = {100, 100, 100, 100};
    const AxisSteps4 s2 = MmToStepsIp2({0.125L, 0.375L, -0.125L, 2.5L});
    EXPECT_EQ(s2.X, 12);
    EXPECT_EQ(s2.Y, 38);
    EXPECT_EQ(s2.Z, -12);
    EXPECT_EQ(s2.A, 250);
    const AxisSteps4 s1 = MmToStepsIp1({0.125L, 0.375L, 0.25L, 1.25L});
    EXPECT_EQ(s1.X, 12);
    EXPECT_EQ(s1.Y, 38);
    EXPECT_EQ(s1.Z, 50);
    EXPECT_EQ(s1.A, 12);  // 12.5 → 12

    // kXY 2 mm/m, kYX -1 mm/m, both from the uncorrected input:
    // X = (2 × 50 / 1000 + 100) × 100 = 10010; Y = (-1 × 100 / 1000 + 50) × 100 = 4990.
    Glob.KompenzaceZkoseniXY = 2;
    Glob.KompenzaceZkoseniYX = -1;
    const AxisSteps4 k = MmToStepsIp1({100, 50, 10, 45});
    EXPECT_EQ(k.X, 10010);
    EXPECT_EQ(k.Y, 4990);
    EXPECT_EQ(k.Z, 2000);
    EXPECT_EQ(k.A, 450);
    // Back: Y' = 49.9, X = 100.1 − 2 × 49.9 / 1000 = 100.0002,
    // Y = 49.9 + 100.0002 / 1000 = 50.0000002: the input to first order.
    const AxisPos4 p = StepsToMmIp1(k);
    EXPECT_NEAR(static_cast<double>(p.X), 100.0002, 1e-9);
    EXPECT_NEAR(static_cast<double>(p.Y), 50.0000002, 1e-9);
    EXPECT_EQ(p.Z, 10);
    EXPECT_EQ(p.A, 45);
    // Steps to mm is not rounded.
    EXPECT_EQ(StepsToMmIp3(S(1, 1, 2, 3)).X, 1.0L / 80);
    EXPECT_EQ(LocalMmToStepsIp1({100, 50, 10, 45}).X, 10010);
}

TEST_F(KinematicsTest, RoundHalfEvenTable) {
    struct Case {
        long double value;
        int64_t rounded;
    };
    const Case cases[] = {
        {2.5L, 2},
        {3.5L, 4},
        {-2.5L, -2},
        {-3.5L, -4},
        {-0.5L, 0},
        {2.4999999L, 2},
        {-7.5000001L, -8},
        {9.2e18L, 9200000000000000000LL},
        {-9.2e18L, -9200000000000000000LL},
        // Beyond what a step counter can hold, and no number at all: 0.
        {9.3e18L, 0},
        {-1e30L, 0},
        {std::numeric_limits<long double>::infinity(), 0},
        {std::numeric_limits<long double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << static_cast<double>(c.value);
}

TEST_F(KinematicsTest, ClampFeed) {
    struct Case {
        long double feed;
        int32_t maxSpeedValue;
        long double expected;
        bool changed;
    };
    const Case cases[] = {
        {50, 50000, 50, false},
        {500, 50000, 100, true},     // the fastest axis maximum
        {0.01L, 50000, 0.1L, true},  // MinFeedIp1
        {100, 15000, 75, true},      // Z at 200 steps/mm may not pass 15000 steps/s
    };
    for (const Case& c : cases) {
        Glob.MaxSpeedValue = c.maxSpeedValue;
        long double feed = c.feed;
        EXPECT_EQ(ClampFeed(feed), c.changed) << static_cast<double>(c.feed);
        EXPECT_EQ(feed, c.expected) << static_cast<double>(c.feed);
    }
    // The speed scale's own minimum: 0.05 × 100 < 10 → 10 / 100.
    Glob.MinFeedIp1 = 0;
    long double feed = 0.05L;
    EXPECT_TRUE(ClampFeed(feed));
    EXPECT_EQ(feed, 0.1L);
}

}  // namespace
}  // namespace tolvex
