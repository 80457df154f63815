#include "machine/moves/PointMoves.h"

#include <gtest/gtest.h>

#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/MoveLink.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;
using test::Arr;

class PointMovesTest : public test::MoveLinkTest {
protected:
    // Speed mode, speeds and blocks as the unit ran them.
    Strings Sequence() { return SpeedsBlurred(RanOf({"0B", "0V", "0L"})); }
};

// Going down, the tool travels first and comes down last; going up or level,
// it rises first. The unit ends at the target either way.
TEST_F(PointMovesTest, MoveToTargetOrdersItsBlocksByZ) {
    struct Case {
        const char* name;
        AxisSteps4 from, to;
        Strings sequence;
    } cases[] = {
        {"down", {0, 0, 0, 0}, {1000, 500, -400, 20}, {"0B100", "0V", "0L1000,500,0,20", "0V", "0L0,0,400", "0L0"}},
        {"up", {1000, 500, -400, 20}, {0, 0, 0, 0}, {"0B100", "0V", "0L0,0,-400", "0V", "0L-1000,-500,0,-20", "0L0"}},
        {"level", {0, 0, -100, 0}, {300, 0, -100, 0}, {"0B100", "0V", "0L0", "0V", "0L300", "0L0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        PlaceAt(c.from);
        DestSteps = c.to;
        MoveToTarget();
        EXPECT_EQ(Sequence(), c.sequence);
        EXPECT_EQ(Arr(SimPosition()), Arr(c.to));
        EXPECT_EQ(Arr(LastReadSteps), Arr(c.to));
        EXPECT_EQ(Arr(CurSteps), Arr(c.to));
        EXPECT_EQ(Arr(DestSteps), Arr(c.to));
        EXPECT_EQ(LastBValue, 100);
        EXPECT_FALSE(MoveStopped);
    }
}

// An operation that ends early still leaves DestSteps as the caller set it.
TEST_F(PointMovesTest, MoveToTargetEndsEarly) {
    struct Case {
        const char* name;
        const char* refused;  // command the unit refuses; nullptr: an interrupt is pending
        Strings sequence;
    } cases[] = {
        {"speed mode refused", "B", {"0B100"}},
        {"speed refused", "V", {"0B100", "0V"}},
        {"interrupt pending", nullptr, {"0B100", "0V"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        PlaceAt({0, 0, 0, 0});
        if (c.refused) {
            const std::string key = c.refused;
            link.sim.Edit([key](sim::UnitSim& s) { s.Main().On(key, [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); }); });
        } else {
            link.sim.SetInterrupt('0', true);
        }
        const AxisSteps4 target{100, 100, -100, 0};
        DestSteps = target;
        MoveToTarget();
        EXPECT_EQ(Sequence(), c.sequence);
        EXPECT_EQ(Arr(DestSteps), Arr(target));
        EXPECT_EQ(Arr(CurSteps), (std::array<int64_t, 4>{}));
        EXPECT_EQ(Arr(SimPosition()), (std::array<int64_t, 4>{}));
        Halted = false;
    }
}

// Busy is "wait and send again": a busy answer to the speed mode or to a
// speed delays the move and never cancels it, for the point move, the jog
// move and the move to a measuring point alike.
TEST_F(PointMovesTest, BusyAnswersDelayButNeverCancelAMove) {
    Glob.Limit[0][2] = -50;
    const AxisSteps4 target{400, -300, -200, 0};
    struct Case {
        const char* name;
        const char* busy;  // command that meets three busy answers
        int move;          // 0 MoveToTarget, 1 MoveToTargetAtFeed, 2 MoveToMeasurePoint
    } cases[] = {
        {"point move, speed mode", "0B100", 0}, {"point move, speed", "0V", 0},
        {"jog move, speed mode", "0B100", 1},   {"jog move, speed", "0V", 1},
        {"measuring point, speed mode", "0B100", 2}, {"measuring point, speed", "0V", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        PlaceAt({0, 0, 0, 0});
        for (int i = 0; i < 3; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, c.busy});
        DestSteps = target;
        if (c.move == 0) MoveToTarget();
        if (c.move == 1) MoveToTargetAtFeed(20);
        if (c.move == 2) {
            TRSens sensor;
            sensor.UseAxis = {1, 1, 1, 0};
            sensor.Start = StepsToMmIp1(target);
            EXPECT_TRUE(MoveToMeasurePoint(sensor));
        }
        EXPECT_EQ(Arr(SimPosition()), Arr(target));
        EXPECT_EQ(Arr(CurSteps), Arr(target));
        EXPECT_FALSE(Halted);
        EXPECT_FALSE(MoveStopped);
    }
}

// A wait for a busy unit still ends on the operator's halt, and then the
// caller sees it: nothing moved, MoveStopped set, MoveToMeasurePoint false.
TEST_F(PointMovesTest, HaltDuringABusyWaitBeforeTheMoveIsSeen) {
    PlaceAt({0, 0, 0, 0});
    link.sim.Edit([](sim::UnitSim& s) { s.Main().On("B", [](sim::Unit&, const std::string&) { return sim::Reply{1, {}, false}; }); });
    test::ScriptedOperator pressing;
    int passes = 0;
    pressing.onProcessMessages = [&passes] {
        if (++passes == 3) HaltRequest = true;
    };
    OperatorScope scope(pressing);
    AutoRunActive = true;
    TRSens sensor;
    sensor.UseAxis = {1, 1, 0, 0};
    sensor.Start = {3, 3, 0, 0};
    EXPECT_FALSE(MoveToMeasurePoint(sensor));
    AutoRunActive = false;
    EXPECT_TRUE(MoveStopped);
    EXPECT_TRUE(Halted || IntrPending);
    EXPECT_TRUE(RanOf({"0V", "0L"}).empty());
    EXPECT_EQ(Arr(SimPosition()), (std::array<int64_t, 4>{}));
    Halted = false;
}

// A long jog move: one block at the rapid speed for the feed, the null block
// that waits for it, and the unit's counters where the program's target is.
TEST_F(PointMovesTest, MoveToTargetAtFeedRunsTheWholeMove) {
    PlaceAt({0, 0, 0, 0});
    const AxisSteps4 target{12000, -8000, 1000, 0};
    DestSteps = target;
    const int32_t v = MoveSpeedIp1(CurSteps, target, true, 20);
    MoveToTargetAtFeed(20);
    const Strings ran = Ran();
    ASSERT_GE(ran.size(), 3u);
    EXPECT_EQ(ran[0], "0B100");
    EXPECT_EQ(ran[1], "0V" + std::to_string(v));
    EXPECT_EQ(ran[2], "0L12000,-8000,-1000");
    EXPECT_EQ(Sequence(), (Strings{"0B100", "0V", "0L12000,-8000,-1000", "0L0"}));
    EXPECT_GT(clock.Count(5), 100);  // the null block waited out the move
    EXPECT_EQ(LastSpeedValue, v);
    EXPECT_EQ(Arr(SimPosition()), Arr(target));
    EXPECT_EQ(Arr(LastReadSteps), Arr(target));
    EXPECT_EQ(Arr(CurSteps), Arr(target));
    EXPECT_EQ(Rstatistic.DistX, 120);
    EXPECT_EQ(Rstatistic.DistY, 80);
    EXPECT_EQ(Rstatistic.DistZ, 5);
}

// The sensor's axes from the sensor, the others from where the machine is;
// Z kept between 0 and the lower travel limit.
TEST_F(PointMovesTest, MoveToMeasurePoint) {
    Glob.Limit[0][2] = -50;
    const AxisSteps4 start{1000, 2000, -4000, 50};  // 10, 20, -20 mm, 5°
    struct Case {
        const char* name;
        AxisFlags4 use;
        AxisPos4 at;
        AxisPos4 target;
    } cases[] = {
        {"X and Y", {1, 1, 0, 0}, {100, 50, -30, 90}, {100, 50, -20, 5}},
        {"all four", {1, 1, 1, 1}, {100, 50, -30, 90}, {100, 50, -30, 90}},
        {"Z above 0", {0, 0, 1, 0}, {100, 50, 5, 90}, {10, 20, 0, 5}},
        {"Z below the limit", {0, 0, 1, 0}, {100, 50, -80, 90}, {10, 20, -50, 5}},
        {"none", {0, 0, 0, 0}, {100, 50, -30, 90}, {10, 20, -20, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        sim::SetCounts(link.sim, '0', {start.X, start.Y, -start.Z, start.A});
        CurSteps = {};  // taken from the unit
        TRSens sensor;
        sensor.UseAxis = c.use;
        sensor.Start = c.at;
        EXPECT_TRUE(MoveToMeasurePoint(sensor));
        EXPECT_EQ(Arr(SimPosition()), Arr(MmToStepsIp1(c.target)));
        EXPECT_EQ(Arr(CurSteps), Arr(MmToStepsIp1(c.target)));
    }
}

TEST_F(PointMovesTest, MoveToMeasurePointFails) {
    // Interrupted on the way.
    Glob.IntrEnableMaskIp1 = 1;
    Glob.InputLevelMaskIp1 = 1;
    link.sim.Edit([](sim::UnitSim& s) { s.Main().ip.sw = {1, 0, 1, 0}; });
    sim::PlanInputs(link.sim, '0', 1, 50);
    TRSens sensor;
    sensor.UseAxis = {1, 1, 0, 0};
    sensor.Start = {300, 300, 0, 0};
    EXPECT_FALSE(MoveToMeasurePoint(sensor));
    EXPECT_TRUE(MoveStopped || IntrPending);
    EXPECT_NE(Arr(SimPosition()), Arr(MmToStepsIp1({300, 300, 0, 0})));

    // A start position that cannot be read moves nothing.
    ResetIp1();
    link.sim.Edit([](sim::UnitSim& s) { s.Main().On("P4", [](sim::Unit&, const std::string&) { return sim::Reply::Error(3); }); });
    EXPECT_FALSE(MoveToMeasurePoint(sensor));
    EXPECT_TRUE(RanOf({"0B", "0V", "0L"}).empty());
    Halted = false;
}

}  // namespace
}  // namespace tolvex
