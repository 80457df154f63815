#include "machine/sequences/JogTravel.h"

#include <gtest/gtest.h>

#include "config/Glob.h"

namespace tolvex {
namespace {

// Ip1 travels X 0..50, Y 0..40, Z -30..0 (top at 0), A 0..360; Ip2 X 0..20,
// Z -20..0 from its limit 20.
struct TravelCase {
    const char* name;
    int unit;
    int axis;
    int sign;
    long double value;
    long double end;   // TravelEnd
    long double held;  // HeldInTravel(value)
};

const TravelCase kTravel[] = {
    {"X up past the limit", 0, 0, 1, 60, 50, 50},
    {"X up inside", 0, 0, 1, 12, 50, 12},
    {"X down past 0", 0, 0, -1, -3, 0, 0},
    {"Y down inside", 0, 1, -1, 7, 0, 7},
    {"Z up past the top", 0, 2, 1, 2, 0, 0},
    {"Z down past the limit", 0, 2, -1, -31, -30, -30},
    {"Z down inside", 0, 2, -1, -4, -30, -4},
    {"A up past the limit", 0, 3, 1, 400, 360, 360},
    {"Ip2 X by its own limit", 1, 0, 1, 9999, 20, 20},
    // Ip2's file gives its Z limit as a length: a step down never ends above the top.
    {"Ip2 Z down past its length", 1, 2, -1, -25, -20, -20},
    {"Ip2 Z down inside", 1, 2, -1, -4, -20, -4},
    {"Ip2 Z up past the top", 1, 2, 1, 3, 0, 0},
};

TEST(JogTravelTest, EndsAndHeldValues) {
    const TGlob saved = Glob;
    Glob.Limit[0] = {50, 40, -30, 360};
    Glob.Limit[1] = {20, 20, 20, 20};
    for (const TravelCase& c : kTravel) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<double>(TravelEnd(c.unit, c.axis, c.sign)), static_cast<double>(c.end));
        EXPECT_EQ(static_cast<double>(HeldInTravel(c.unit, c.axis, c.sign, c.value)), static_cast<double>(c.held));
    }
    Glob = saved;
}

TEST(JogTravelTest, StepBelowTheResolutionIsOneMotorStep) {
    EXPECT_EQ(static_cast<double>(StepDelta(1, 0, 200)), 0.005);
    EXPECT_EQ(static_cast<double>(StepDelta(-1, 1e-7L, 100)), -0.01);
    EXPECT_EQ(static_cast<double>(StepDelta(-1, 2.5L, 100)), -2.5);
}

}  // namespace
}  // namespace tolvex
