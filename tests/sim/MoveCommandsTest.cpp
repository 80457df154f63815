#include "unitsim/MoveCommands.h"

#include <gtest/gtest.h>

#include "unitsim/IndepZCommands.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/IoCommands.h"
#include "unitsim/Machine.h"
#include "unitsim/ReferenceSwitches.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

// Ip1 at '0' on a clock the test moves by hand, 1000 steps per second.
class SimMoves : public testing::Test {
protected:
    void SetUp() override {
        sim.SetClock([this] { return now; });
        BuildMachine(sim, {"0", "", "", "4"});
        Send("!0V1000");
    }
    std::string Send(const std::string& line) {
        Output out = sim.HandleLine(line);
        return out.bytes.empty() ? "-" : out.bytes.substr(0, out.bytes.size() - 1);
    }
    int64_t X() { return StateOf(sim, '0').counts[0]; }
    // Ip1 standing at 0 with no interrupt and no blocks taken.
    void ResetIp1() {
        sim.Edit([](UnitSim& s) {
            Unit& u = s.Main();
            u.interruptPending = false;
            u.io.sr6 = 0;
            u.ip.counts = {};
            u.moves.blocks.clear();
        });
    }

    UnitSim sim;
    long double now = 0;
};

TEST_F(SimMoves, BlocksTakeTheirTimeAtTheCommandedSpeed) {
    EXPECT_EQ(Send("!0L500"), "0");
    EXPECT_EQ(Send("!0L500"), "1") << "one block held";
    EXPECT_EQ(Send("!0SR6"), "0,40");
    now = 250;
    EXPECT_EQ(Send("!0P4"), "0,250,0,0,0");
    EXPECT_EQ(Send("!0XM200"), "0");
    now = 500;
    EXPECT_EQ(Send("!0L500"), "0") << "the first block has run out";
    now = 750;
    EXPECT_EQ(X(), 1000) << "at twice the speed";
    EXPECT_EQ(Send("!0SR6"), "0,00");
}

// An empty block has nothing to run: it ends as it comes first, even while
// the clock stands, and leaves the one place of the buffer free.
TEST_F(SimMoves, AnEmptyBlockHoldsNoPlaceInTheBuffer) {
    EXPECT_EQ(Send("!0L100"), "0");
    EXPECT_EQ(Send("!0L0"), "1") << "waits behind the running block";
    now += 100;
    EXPECT_EQ(Send("!0L0"), "0");
    EXPECT_EQ(Send("!0L200"), "0") << "no time has passed since the empty block";
    EXPECT_EQ(Send("!0L0"), "1");
    EXPECT_EQ((MovesOf(sim, '0').blocks), (std::vector<std::string>{"L100", "L0", "L200"}));
}

// An axis meets an obstacle from either side and stalls there for the rest
// of the block's time; away from it, it moves freely.
TEST_F(SimMoves, AnObstacleStallsTheAxis) {
    SetObstacle(sim, '0', 0, 300);
    EXPECT_EQ(Send("!0L500"), "0");
    now = 200;
    EXPECT_EQ(X(), 200);
    now = 400;
    EXPECT_EQ(X(), 300);
    EXPECT_EQ(Send("!0SR6"), "0,40") << "the block still runs";
    now = 500;
    EXPECT_EQ(Send("!0L-400"), "0");
    now = 900;
    EXPECT_EQ(X(), -100);
    ResetIp1();
    sim.Edit([](UnitSim& s) { s.Main().ip.counts[0] = 600; });
    EXPECT_EQ(Send("!0L-500"), "0");
    now = 1400;
    EXPECT_EQ(X(), 300);
    SetObstacle(sim, '0', 0, std::nullopt);
    EXPECT_EQ(Send("!0L-100"), "0");
    now = 1500;
    EXPECT_EQ(X(), 200);
}

// After "H" the axes slow down over the ramp: the unit stays busy and its
// counters change until they stand; only then comes the interrupt. With no
// ramp they stand at once.
TEST_F(SimMoves, HaltStopsTheAxesOverTheRamp) {
    struct Case {
        int stopMs;
        long double standAt;
        int64_t stoppedAt;  // 100 steps into the block, then the ramp's time at half the speed
        const char* haltAnswer;
    } cases[] = {{200, 300, 200, "0"}, {0, 100, 100, "8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stopMs);
        SetStopRamp(sim, '0', c.stopMs);
        now += 1000;
        ResetIp1();
        ASSERT_EQ(Send("!0L100000"), "0");
        EXPECT_EQ(Send("!0L7"), "1");
        now += 100;
        EXPECT_EQ(Send("!0H"), c.haltAnswer);
        if (c.stopMs > 0) {
            now += 100;
            EXPECT_EQ(Send("!0L7"), "1") << "busy while stopping, no interrupt yet";
            EXPECT_EQ(X(), 175);
            EXPECT_EQ(Send("!0SR6"), "0,40");
        }
        now += c.standAt;
        EXPECT_EQ(Send("!0L7"), "9") << "busy with the interrupt";
        EXPECT_EQ(X(), c.stoppedAt);
        EXPECT_EQ(Send("!0SR6"), "8,10");
        EXPECT_EQ(MovesOf(sim, '0').blocks.size(), 1u) << "nothing taken after the halt";
    }
}

TEST_F(SimMoves, EnabledInputRaisesTheInterruptAndStopsOverTheRamp) {
    Send("!0SW0,01");
    Send("!0SW2,01");
    ASSERT_EQ(Send("!0L100000"), "0");
    PlanInputs(sim, '0', 1, 100);
    now = 150;
    EXPECT_EQ(Send("!0SR4"), "8,01") << "the cause at once";
    EXPECT_EQ(X(), 143) << "slowing down since 100 ms: 50 ms cover 43.75 steps";
    now = 400;
    EXPECT_EQ(X(), 200);
    EXPECT_EQ(Send("!0SR6"), "8,00") << "standing, no halt bit";
}

// The cause word names the inputs behind the last interrupt: after a switch's
// interrupt, acknowledged with "D", a halt's interrupt has no input cause.
TEST_F(SimMoves, AHaltsInterruptHasNoInputCause) {
    SetStopRamp(sim, '0', 0);
    Send("!0SW0,01");
    Send("!0SW2,01");
    ASSERT_EQ(Send("!0L100000"), "0");
    PlanInputs(sim, '0', 1, 100);
    now = 150;
    EXPECT_EQ(Send("!0SR4"), "8,01");
    Send("!0D");
    Send("!0SW0,00");
    ASSERT_EQ(Send("!0L100000"), "0");
    now = 250;
    EXPECT_EQ(Send("!0H"), "8") << "no ramp: the axes stand at once";
    EXPECT_EQ(Send("!0SR6"), "8,10") << "the halt's interrupt";
    EXPECT_EQ(Send("!0SR4"), "8,00");
    EXPECT_EQ(Send("!0SR5"), "8,00");
}

// What a stop left undone is held: "K" acknowledges and puts it aside while
// other blocks run, "R" takes it back, "G" runs it from where the axes then
// stand; "D" drops it with the interrupt.
TEST_F(SimMoves, StoppedBlocksAreHeldUntilGo) {
    SetStopRamp(sim, '0', 0);
    ASSERT_EQ(Send("!0L1000"), "0");
    now = 100;
    EXPECT_EQ(Send("!0H"), "8");
    EXPECT_EQ(X(), 100);
    EXPECT_EQ(Send("!0L0,50"), "9") << "no block before the acknowledgement";
    EXPECT_EQ(Send("!0K"), "0");
    EXPECT_EQ(Send("!0L0,50"), "0") << "a move of its own meanwhile";
    now = 200;
    EXPECT_EQ(Send("!0R"), "0");
    EXPECT_EQ(Send("!0G"), "0");
    now = 2000;
    EXPECT_EQ(X(), 1000) << "the rest of the stopped block";
    EXPECT_EQ(StateOf(sim, '0').counts[1], 50);
    ASSERT_EQ(Send("!0L1000"), "0");
    now = 2100;
    EXPECT_EQ(Send("!0H"), "8");
    EXPECT_EQ(Send("!0D"), "0") << "the interrupt cleared with the buffer";
    EXPECT_EQ(Send("!0G"), "0");
    now = 4000;
    EXPECT_EQ(X(), 1100) << "nothing held after the delete";
}

// "D" clears the buffer and the interrupt but stops no axis: a block under
// way runs to its end while the blocks behind it go; a stop ramp runs out,
// busy meanwhile, and leaves neither the halt's interrupt nor a rest held.
TEST_F(SimMoves, ClearingTheBufferLetsTheAxesRunOn) {
    SetBufferCapacity(sim, '0', 2);
    ASSERT_EQ(Send("!0L500"), "0");
    ASSERT_EQ(Send("!0L300"), "0");
    now = 100;
    EXPECT_EQ(Send("!0D"), "0");
    EXPECT_EQ(Send("!0SR6"), "0,40");
    now = 1000;
    EXPECT_EQ(X(), 500) << "the running block to its end, the one behind it dropped";
    EXPECT_EQ(Send("!0SR6"), "0,00");

    SetStopRamp(sim, '0', 200);
    ResetIp1();
    ASSERT_EQ(Send("!0L100000"), "0");
    now = 1100;
    EXPECT_EQ(Send("!0H"), "0");
    now = 1150;
    EXPECT_EQ(Send("!0D"), "0");
    now = 1200;
    EXPECT_EQ(Send("!0L7"), "1") << "busy while the ramp runs out";
    EXPECT_EQ(X(), 175) << "the axes still slowing down as after the halt alone";
    now = 1400;
    EXPECT_EQ(X(), 200);
    EXPECT_EQ(Send("!0SR6"), "0,00") << "standing, the halt's interrupt cleared";
    EXPECT_TRUE(MovesOf(sim, '0').held.empty()) << "nothing of the stopped block held";
    EXPECT_EQ(Send("!0L7"), "0");
}

// An input interrupt stays until "D" (or "K", "R", "G"): writing the masks
// again, as every motion sequence does, does not acknowledge it, on an
// interpolator, one with reference switches and the independent Z unit alike.
TEST_F(SimMoves, OnlyClearingTheBufferEndsAnInputInterrupt) {
    sim.Edit([](UnitSim& s) { AddReferenceSwitches(s.AddUnit('0'), {{0, 1, 5, -100, -1}}); });
    for (const char* unit : {"0", "4"}) {
        SCOPED_TRACE(unit);
        const std::string u = std::string("!") + unit;
        EXPECT_EQ(Send(u + "SW2,01"), "0");
        EXPECT_EQ(Send(u + "SW0,01"), "0");
        SetInputs(sim, unit[0], 1);
        EXPECT_EQ(Send(u + "SW0,01"), "8");
        EXPECT_EQ(Send(u + "SW1,00"), "8");
        EXPECT_EQ(Send(u + "SW2,01"), "8");
        EXPECT_EQ(Send(u + "L5"), "9");
        EXPECT_EQ(Send(u + "D"), "0");
        EXPECT_EQ(Send(u + "L5"), "0");
        now += 1000;
        SetInputs(sim, unit[0], 0);
    }
}

// A counter set anew leaves the axis where it stands: coasting on after the
// switch opened and "NX0", it does not meet the switch again.
TEST_F(SimMoves, SettingACounterMovesNoSwitch) {
    sim.Edit([](UnitSim& s) { AddReferenceSwitches(s.AddUnit('0'), {{0, 0, 0, 0, -1}}); });
    SetStopRamp(sim, '0', 50);
    SetCounts(sim, '0', {-5, 0, 0, 0});
    Send("!0V100");
    Send("!0SW2,00");
    Send("!0SW0,01");
    ASSERT_EQ(Send("!0L100"), "0");
    now = 60;
    EXPECT_EQ(Send("!0SR4"), "8,01") << "the switch opened";
    EXPECT_EQ(Send("!0D"), "0");
    EXPECT_EQ(Send("!0NX0"), "0");
    now = 1000;
    EXPECT_EQ(Send("!0I1"), "0,00") << "still off the switch";
    EXPECT_EQ(Send("!0L5"), "0") << "no new interrupt";
    EXPECT_GT(X(), 0);
}

// The independent Z unit's "D" is an interpolator's: a block under way runs
// to its end while the one behind it goes, and the interrupt of an input
// that stopped the axis goes with nothing of the block held.
TEST_F(SimMoves, IndependentZClearingTheBufferLetsTheBlockRunOn) {
    SetBufferCapacity(sim, '4', 2);
    Send("!4V1000");
    ASSERT_EQ(Send("!4L-500"), "0");
    ASSERT_EQ(Send("!4L-300"), "0");
    now = 100;
    EXPECT_EQ(Send("!4D"), "0");
    EXPECT_EQ(Send("!4SR6"), "0,40") << "still moving";
    now = 1000;
    EXPECT_EQ(StateOf(sim, '4').counts[2], -500) << "the running block to its end, the one behind it dropped";
    EXPECT_EQ(Send("!4SR6"), "0,00");

    SetStopRamp(sim, '4', 0);
    Send("!4SW2,01");
    Send("!4SW0,01");
    ASSERT_EQ(Send("!4L-1000"), "0");
    now = 1100;
    SetInputs(sim, '4', 1);
    EXPECT_EQ(Send("!4L5"), "9") << "stopped by the input";
    EXPECT_EQ(Send("!4D"), "0");
    EXPECT_TRUE(MovesOf(sim, '4').held.empty());
    EXPECT_EQ(Send("!4L5"), "0");
    now = 2000;
    EXPECT_EQ(StateOf(sim, '4').counts[2], -595);
}

TEST_F(SimMoves, IndependentZStopsOverTheRampAndDiscardKeepsIt) {
    Send("!4V1000");
    ASSERT_EQ(Send("!4L1000"), "0");
    now = 100;
    EXPECT_EQ(Send("!4H"), "0");
    EXPECT_EQ(Send("!4D"), "0");
    now = 200;
    EXPECT_EQ(Send("!4L5"), "1") << "still stopping";
    EXPECT_EQ(Send("!4SR6"), "0,40");
    now = 400;
    EXPECT_EQ(StateOf(sim, '4').counts[2], 200);
    EXPECT_EQ(Send("!4L5"), "0");
}

}  // namespace
}  // namespace tolvex::sim
