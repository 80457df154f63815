#include "base/runstate/LocalOffset.h"
#include "config/CoordConversions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "config/Glob.h"

namespace tolvex {
namespace {

// The reference points and the G52 shift of a case, put into Glob.
struct Frame {
    AxisPos4 glob, loc, shift;
    void Apply() const {
        Glob.RefBodGlob = glob;
        Glob.RefBodLoc = loc;
        G52Offset = shift;
    }
};

// A job point, the frame it is converted in, and where it lands on the machine.
const struct JobCase {
    const char* name;
    Frame frame;
    AxisPos4 job, machine;
} kJobCases[] = {
    {"no offsets: the same point", {}, {12.5L, -3, -1, 45}, {12.5L, -3, -1, 45}},
    {"the reference point alone is added", {{100, 50, -20, 0}, {}, {}}, {1, 2, 3, 0}, {101, 52, -17, 0}},
    {"the job's local point sits on the reference point", {{100, 50, -20, 0}, {10, 5, 2, 0}, {}},
     {10, 5, 2, 0}, {100, 50, -20, 0}},
    {"G52 moves the job further", {{100, 50, -20, 0}, {}, {5, 0, 0, 0}}, {0, 0, 0, 0}, {105, 50, -20, 0}},
    {"a negative shift on Y and Z", {{100, 50, -20, 0}, {}, {0, -7.5L, -1, 0}}, {0, 0, 0, 0}, {100, 42.5L, -21, 0}},
    {"rotary A converts like a linear axis", {{0, 0, 0, 90}, {0, 0, 0, 30}, {0, 0, 0, 15}}, {0, 0, 0, 360},
     {0, 0, 0, 435}},
    {"A below zero and past a turn", {{0, 0, 0, -720}, {0, 0, 0, 0}, {0, 0, 0, -0.5L}}, {0, 0, 0, -10},
     {0, 0, 0, -730.5L}},
    {"every axis and every point at once", {{300.25L, 120, -35.5L, 180}, {-20, 40, 5, -90}, {1.5L, -2, 0.25L, 10}},
     {-7, 0.001L, -12, 33}, {314.75L, 78.001L, -52.25L, 313}},
};

void ExpectNear(const AxisPos4& got, const AxisPos4& want) {
    constexpr long double kEps = 1e-12L;
    EXPECT_NEAR(static_cast<double>(got.X), static_cast<double>(want.X), kEps);
    EXPECT_NEAR(static_cast<double>(got.Y), static_cast<double>(want.Y), kEps);
    EXPECT_NEAR(static_cast<double>(got.Z), static_cast<double>(want.Z), kEps);
    EXPECT_NEAR(static_cast<double>(got.A), static_cast<double>(want.A), kEps);
}

TEST(CoordConversions, JobPointsLandOnTheMachineAndComeBack) {
    for (const JobCase& c : kJobCases) {
        SCOPED_TRACE(c.name);
        c.frame.Apply();
        ExpectNear(LocToGlob(c.job), c.machine);
        ExpectNear(GlobToLoc(c.machine), c.job);
        ExpectNear(GlobToLoc(LocToGlob(c.job)), c.job);
        ExpectNear(LocToGlob(GlobToLoc(c.machine)), c.machine);
    }
}

// The machine's zero is where the readers start a program: its job
// coordinates are the local point less the reference point and the shift.
TEST(CoordConversions, TheMachineZeroInJobCoordinates) {
    Frame{{100, 50, -20, 10}, {1, 2, 3, 4}, {5, 0, -1, 0}}.Apply();
    ExpectNear(GlobToLoc(AxisPos4{}), AxisPos4{-104, -48, 24, -6});
}

// The panels' work coordinates leave the G52 shift out: the reference point
// itself shows as the local point whatever a program shifted.
TEST(CoordConversions, PointToWorkIgnoresTheShift) {
    const Frame frames[] = {
        {{100, 50, -20, 0}, {}, {}},
        {{100, 50, -20, 0}, {10, -5, 2, 30}, {5, 5, 5, 5}},
        {{0, 0, -5, 270}, {0, 0, 0, -90}, {-3, 0, 0, 0}},
    };
    for (const Frame& f : frames) {
        f.Apply();
        ExpectNear(PointToWork(Glob.RefBodGlob, Glob.RefBodGlob), Glob.RefBodLoc);
        const AxisPos4 m{123.5L, 7, -33, 45};
        ExpectNear(PointToWork(m, Glob.RefBodGlob),
                   {m.X - f.glob.X + f.loc.X, m.Y - f.glob.Y + f.loc.Y, m.Z - f.glob.Z + f.loc.Z, m.A - f.glob.A + f.loc.A});
    }
    // Another reference point than the global one (a panel's reference column).
    Frame{{100, 50, -20, 0}, {1, 1, 1, 1}, {}}.Apply();
    ExpectNear(PointToWork({10, 10, -10, 10}, {5, 5, -5, 5}), AxisPos4{6, 6, -4, 6});
}

// One typed axis of a panel: work to machine and back, for a linear axis, Z
// below the top and a rotary A.
TEST(CoordConversions, OneAxisToWorkAndBack) {
    const struct {
        long double local, reference, machine, work;
    } cases[] = {
        {0, 100, 130, 30},     {10, 100, 130, 40},  {0, -20, -25, -5},
        {2, -20, -18, 4},      {30, 90, 0, -60},    {0, 0, 0, 0},
        {-90, 270, 720, 360},  {0.001L, 0.002L, 1000.5L, 1000.499L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.machine));
        EXPECT_NEAR(static_cast<double>(ToWork(c.local, c.reference, c.machine)), static_cast<double>(c.work), 1e-12);
        EXPECT_NEAR(static_cast<double>(ToMachine(c.local, c.reference, c.work)), static_cast<double>(c.machine), 1e-12);
        EXPECT_NEAR(static_cast<double>(ToMachine(c.local, c.reference, ToWork(c.local, c.reference, c.machine))),
                    static_cast<double>(c.machine), 1e-12);
    }
}

}  // namespace
}  // namespace tolvex
