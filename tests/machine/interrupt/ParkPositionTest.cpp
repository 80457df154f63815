#include "machine/interrupt/ParkPosition.h"

#include <gtest/gtest.h>

#include "machine/Kinematics.h"
#include "machine/moves/PositionReadback.h"
#include "machine/PlcSeam.h"
#include "unitsim/IndepZCommands.h"
#include "machine/MoveLink.h"

namespace tolvex {
namespace {

using test::Arr;

// The park position of a router: X 10, Y 5 used, Z and A not.
class ParkPositionTest : public test::MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        TRVymenaNastroje& t = Glob.RVymenaNastroje;
        t.Park = {10, 5, -20, 90};
        t.UsePark = {1, 1, 0, 0};
        InstallPlcEventRunner([this](int event) {
            events.push_back(event);
            modes.push_back(UiMode);
            return true;
        });
    }
    void TearDown() override {
        InstallPlcEventRunner({});
        MoveLinkTest::TearDown();
    }
    std::vector<int> events;
    std::vector<int> modes;
};

// The parking axes take the park point's steps; the others keep their
// count exactly, also one that lies between two millimetre values.
TEST_F(ParkPositionTest, ParkStepsMoveOnlyTheParkingAxes) {
    EXPECT_EQ(Arr(ParkSteps({12345, 678, -4321, 77})), Arr(AxisSteps4{1000, 500, -4321, 77}));
    Glob.RVymenaNastroje.UsePark = {0, 0, 1, 1};
    EXPECT_EQ(Arr(ParkSteps({12345, 678, -4321, 77})), Arr(AxisSteps4{12345, 678, -4000, 900}));
}

// An own A (10 steps per degree) within one turn, its sign kept.
TEST_F(ParkPositionTest, AxisAWithinOneTurn) {
    const struct {
        int64_t in, out;
    } cases[] = {{7250, 50}, {-7250, -50}, {3590, 3590}, {3600, 0}, {-3600, 0}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(AxisAWithinTurn(c.in), c.out) << c.in;
    Glob.StepsPerMmIp1[3] = 0;
    EXPECT_EQ(AxisAWithinTurn(7250), 7250);
}

// Positions are compared in motor steps (100 per mm on X and Y, 200 on Z),
// and A never.
TEST_F(ParkPositionTest, AtTheParkPositionInSteps) {
    struct Case {
        const char* name;
        AxisPos4 at;
        AxisFlags4 use;
        bool atPark;
    } cases[] = {
        {"exactly there", {10, 5, -3, 0}, {1, 1, 0, 0}, true},
        {"a fraction of a step away", {10.0001L, 4.9999L, -3, 0}, {1, 1, 0, 0}, true},
        {"a step away", {10.01L, 5, -3, 0}, {1, 1, 0, 0}, false},
        {"Z used", {10, 5, -3, 0}, {1, 1, 1, 0}, false},
        {"A used but never compared", {10, 5, -3, 45}, {1, 1, 0, 1}, true},
        {"nothing used", {1, 2, -3, 4}, {0, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Glob.RVymenaNastroje.UsePark = c.use;
        CurPosMm = c.at;
        EXPECT_EQ(IsAtParkPosition(), c.atPark);
    }
}

// The move runs in the parking mode between PLC events 100 and 101, and ends
// with the machine at the park position.
TEST_F(ParkPositionTest, MoveToParkPosition) {
    sim::SetCounts(link.sim, '0', {200, 300, 400, 0});  // Z -2 mm in the program's direction
    ReadPositionIp1();
    CurSteps = DestSteps = LastReadSteps;
    UiMode = UiJog;
    ASSERT_TRUE(MoveToParkPosition());
    EXPECT_EQ(events, (std::vector<int>{100, 101}));
    EXPECT_EQ(modes, (std::vector<int>{UiParking, UiParking}));
    EXPECT_EQ(UiMode, UiJog);
    EXPECT_EQ(Arr(SimPosition()), (std::array<int64_t, 4>{1000, 500, -400, 0}));
    ReadPositionIp1();
    EXPECT_TRUE(IsAtParkPosition());

    // With no axis to park the target is where the machine stands.
    Glob.RVymenaNastroje.UsePark = {};
    link.sim.ClearLog();
    ASSERT_TRUE(MoveToParkPosition());
    EXPECT_EQ(Arr(SimPosition()), (std::array<int64_t, 4>{1000, 500, -400, 0}));
    EXPECT_TRUE(IsAtParkPosition());
}

// The independent Z unit at '4' parks at 0; not used or not parking, it
// counts as parked and nothing is sent.
TEST_F(ParkPositionTest, IndependentZ) {
    link.sim.Edit([](sim::UnitSim& s) { sim::AddIndepZCommands(*s.FindUnit('4')); });
    Glob.IndepZPosAdr = '4';
    Glob.IndepZKrNaMm = 400;
    Glob.IndepZUse = 1;
    Glob.IndepZPark = 0;
    EXPECT_TRUE(IsIndepZParked());
    EXPECT_TRUE(ParkIndepZ());
    EXPECT_TRUE(Ran().empty());

    Glob.IndepZPark = 1;
    sim::SetCounts(link.sim, '4', {0, 0, -1000, 0});
    EXPECT_FALSE(IsIndepZParked());
    EXPECT_TRUE(ParkIndepZ());
    EXPECT_EQ(RanOf({"4L"}), (std::vector<std::string>{"4L1000"}));
    EXPECT_TRUE(Logged("Sys:IndepZ Park"));
    // The unit is still moving: the next block is refused as busy.
    link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "4L"});
    EXPECT_FALSE(ParkIndepZ());
}

}  // namespace
}  // namespace tolvex
