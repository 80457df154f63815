#include "machine/ServiceMoves.h"

#include <gtest/gtest.h>

#include "comm/LinkState.h"
#include "machine/JogSteps.h"
#include "machine/PositionReadback.h"
#include "machine/Positions.h"
#include "support/LogLines.h"
#include "unitsim/InterpolatorCommands.h"
#include "MoveLink.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;

// Ip1 at '0' (100 steps/mm on X), Ip2 at '1' (50 steps/mm), each with input 1
// armed as an interrupt.
class ServiceMovesTest : public test::MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        Glob.AxisMaxSpeedIp2 = {100, 100, 100, 100};
        Glob.SpeedScaleIp2 = 100;
        Glob.Limit[0] = {50, 40, -30, 360};
        Glob.Limit[1] = {20, 20, 20, 20};
        Glob.IntrEnableMaskIp1 = Glob.IntrEnableMaskIp2 = 0x02;
        Glob.InputLevelMaskIp1 = Glob.InputLevelMaskIp2 = 0x02;
        JogMoveBusy = false;
        ReadPositionIp1();
        ReadPositionIp2();
        link.sim.ClearLog();
    }
    void TearDown() override {
        JogMoveBusy = false;
        MoveLinkTest::TearDown();
    }
    // The interrupt-enable mask's low byte the unit holds now.
    int UnitMask(char address) { return sim::StateOf(link.sim, address).sw[0]; }
    // The move blocks a unit received.
    Strings BlocksTo(char address) {
        Strings out;
        for (const std::string& line : link.sim.Received())
            if (line.size() > 2 && line[1] == address && line[2] == 'L') out.push_back(line.substr(1));
        return out;
    }
};

TEST_F(ServiceMovesTest, WholeTravelWithTheClampEndsAtTheLimit) {
    ServiceMoveXPlus(1, true, 9999, 20);
    EXPECT_EQ(sim::StateOf(link.sim, '1').counts[0], 1000);
    EXPECT_TRUE(test::Logged("Usr:+X"));
    EXPECT_EQ(test::CountComLines(" [Aux1] ;=== Konec servis pojezdu rozkladem ==="), 1);
    EXPECT_FALSE(JogMoveBusy);
    // The mask was off for the move and is back, in the record and on the unit.
    EXPECT_EQ(Glob.IntrEnableMaskIp2, 0x02);
    EXPECT_EQ(UnitMask('1'), 0x02);
    EXPECT_FALSE(test::LoggedWith("Err:com servis jog"));
}

TEST_F(ServiceMovesTest, StepBelowTheResolutionMovesOneMotorStep) {
    ServiceMoveYPlus(0, true, 0, 20);
    EXPECT_EQ(sim::StateOf(link.sim, '0').counts[1], 1);
    EXPECT_EQ(UnitMask('0'), 0x02);
}

// Without the clamp the target is the far end; the move ends where the unit
// stops it: here it refuses the block, which is the failure path.
TEST_F(ServiceMovesTest, WholeTravelWithoutTheClampTargetsTheFarEnd) {
    link.sim.Edit([](sim::UnitSim& s) {
        s.FindUnit('1')->On("L", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
    });
    ServiceMoveXMinus(1, false, 9999, 20);
    ASSERT_FALSE(BlocksTo('1').empty());
    EXPECT_EQ(BlocksTo('1').front(), "1L-499950");
    EXPECT_TRUE(test::Logged("Err:com servis jog"));
    EXPECT_FALSE(JogMoveBusy);
    EXPECT_EQ(Glob.IntrEnableMaskIp2, 0x02);
    EXPECT_EQ(UnitMask('1'), 0x02);
    Halted = false;
}

TEST_F(ServiceMovesTest, ClickWhileAManualMoveRunsDoesNothing) {
    JogMoveBusy = true;
    ServiceMoveXPlus(0, true, 5, 20);
    ServiceMoveZMinus(1, false, 5, 20);
    EXPECT_TRUE(link.sim.Received().empty());
    EXPECT_FALSE(test::LoggedWith("Usr:"));
}

}  // namespace
}  // namespace tolvex
