#include "machine/sequences/ServiceMoves.h"

#include <gtest/gtest.h>

#include <cctype>

#include "comm/link/LinkState.h"
#include "machine/sequences/JogSteps.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "support/LogLines.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/MoveCommands.h"
#include "machine/MoveLink.h"
#include "dialogs/MessageBox.h"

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

// How a service move fails: a command refused, the operator's halt during
// the move, or the link lost while the unit should take a block.
enum class Failure { Refused, Halt, LinkLost };

struct FailureCase {
    const char* name;
    int unit;
    Failure failure;
    const char* refused;  // the refused command's key
    bool opened;          // the unit had taken "MU" when it failed
};

const FailureCase kFailures[] = {
    {"Ip1 refuses D", 0, Failure::Refused, "D", false},
    {"Ip1 refuses MU", 0, Failure::Refused, "MU", false},
    {"Ip1 refuses the status read", 0, Failure::Refused, "@", true},
    {"Ip1 refuses the acceleration", 0, Failure::Refused, "A", true},
    {"Ip1 refuses B100", 0, Failure::Refused, "B", true},
    {"Ip1 refuses the speed", 0, Failure::Refused, "V", true},
    {"Ip1 refuses the block", 0, Failure::Refused, "L", true},
    {"Ip1 halted during the move", 0, Failure::Halt, "", true},
    {"Ip1 link lost at the block", 0, Failure::LinkLost, "", true},
    {"Ip2 refuses the speed", 1, Failure::Refused, "V", true},
    {"Ip2 halted during the move", 1, Failure::Halt, "", true},
    {"Ip2 link lost at the block", 1, Failure::LinkLost, "", true},
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ServiceMoveFailureTest : public ServiceMovesTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    void TearDown() override {
        op.onProcessMessages = nullptr;
        AutoRunActive = false;
        ServiceMovesTest::TearDown();
    }
    void Arrange(const FailureCase& c, char address) {
        switch (c.failure) {
            case Failure::Refused:
                link.sim.Edit([&](sim::UnitSim& s) {
                    s.FindUnit(address)->On(c.refused, [](sim::Unit&, const std::string&) {
                        return sim::Reply::Error(5);
                    });
                });
                break;
            case Failure::Halt:
                sim::SetStopRamp(link.sim, address, 20);
                AutoRunActive = true;
                // The operator presses halt once, as soon as the unit runs a block.
                op.onProcessMessages = [this, address, pressed = false]() mutable {
                    if (pressed || sim::MovesOf(link.sim, address).buffer.empty()) return;
                    pressed = true;
                    HaltRequest = true;
                };
                break;
            case Failure::LinkLost: {
                // The block and every question after it never reach the unit;
                // the link is back when the program has given up.
                const std::string at(1, address);
                link.sim.Inject(sim::Fault{sim::Fault::Lose, 0, {}, at + "L"});
                for (int i = 0; i < 8; ++i) link.sim.Inject(sim::Fault{sim::Fault::Lose, 0, {}, at + ">"});
                break;
            }
        }
    }
};

// Once the unit took "MU" no failure leaves it inside the motion sequence,
// and it gets its interrupt masks back whatever happened.
TEST_P(ServiceMoveFailureTest, ClosesTheSequenceAndGivesTheMasksBack) {
    const FailureCase& c = GetParam();
    const char address = c.unit == 0 ? '0' : '1';
    Arrange(c, address);
    ServiceMoveXPlus(c.unit, true, 9999, 20);
    EXPECT_TRUE(test::Logged("Err:com servis jog"));
    const std::string mu = std::string(1, address) + "MU", md = std::string(1, address) + "MD";
    if (c.opened)
        EXPECT_EQ(RanOf({mu.c_str(), md.c_str()}), (Strings{mu, md}));
    else
        EXPECT_TRUE(RanOf({md.c_str()}).empty());
    EXPECT_LT(sim::StateOf(link.sim, address).counts[0], c.unit == 0 ? 5000 : 1000);
    if (c.failure == Failure::Halt) {
        EXPECT_EQ(Sent(std::string("!") + address + "H"), 1);
    }
    EXPECT_FALSE(JogMoveBusy);
    EXPECT_FALSE(MoveRunning);
    EXPECT_EQ(c.unit == 0 ? Glob.IntrEnableMaskIp1 : Glob.IntrEnableMaskIp2, 0x02);
    EXPECT_EQ(UnitMask(address), 0x02);
    // A failure of the link stays visible after the closing exchanges.
    EXPECT_EQ(Halted, c.failure != Failure::Halt);
}

INSTANTIATE_TEST_SUITE_P(Failures, ServiceMoveFailureTest, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// Ip1's service move is one of its motion sequences: the counter unit's
// "MU" ... "MD" around the blocks, the interrupts off on the unit for the
// move only, and its own speed value, which the next work move of a job
// must replace.
TEST_F(ServiceMovesTest, Ip1MovesInsideItsMotionSequence) {
    FeedOverrideHold = 0;
    ServiceMoveXPlus(0, true, 10, 20);
    EXPECT_EQ(RanOf({"0D", "0SW", "0MU", "0@", "0VN", "0B", "0V", "0MD"}),
              (Strings{"0D", "0SW0,00", "0SW1,00", "0SW2,02", "0SW3,00", "0MU", "0@", "0VN", "0B100", "0V2000",
                       "0MD", "0SW0,02", "0SW1,00", "0SW2,02", "0SW3,00"}));
    EXPECT_EQ(Blocks(), (Strings{"L1000", "L0"}));
    EXPECT_EQ(sim::StateOf(link.sim, '0').counts[0], 1000);
    EXPECT_EQ(test::CountComLines(" [Main] ;=== Servis pojezd ==="), 1);
    EXPECT_EQ(test::CountComLines(" [Main] ;=== Konec servis pojezdu rozkladem ==="), 1);
    EXPECT_FALSE(MoveRunning);
    EXPECT_EQ(FeedOverrideHold, 1);
    EXPECT_FALSE(test::LoggedWith("Err:"));
}

// The link gives up on the unit during a continuous service move (a run of
// garbled answers, as many as the exchange tries and a few more): the axis
// is stopped there. The move has ended for the dialog, whose button release
// could no longer stop an axis left running to its end (the far end of the
// axis without the clamp).
TEST_F(ServiceMovesTest, LinkFailureInAContinuousMoveStopsTheAxis) {
    for (const int unit : {0, 1}) {
        SCOPED_TRACE(unit);
        const char address = unit == 0 ? '0' : '1';
        sim::SetCounts(link.sim, address, {0, 0, 0, 0});
        ReadPositionIp1();
        ReadPositionIp2();
        Halted = false;
        bool failing = false;
        op.onProcessMessages = [&] {
            if (failing || sim::MovesOf(link.sim, address).buffer.empty()) return;
            failing = true;
            for (int i = 0; i < 6; ++i) link.sim.Inject(sim::Fault::Garble);
        };

        ServiceMoveXPlus(unit, true, 9999, 5);

        op.onProcessMessages = nullptr;
        ASSERT_TRUE(failing);
        link.sim.ClearFaults();
        Halted = false;
        EXPECT_FALSE(JogMoveBusy);
        const int64_t x = sim::StateOf(link.sim, address).counts[0];
        clock.SleepMs(10000);
        ReadPositionIp1();
        ReadPositionIp2();
        EXPECT_EQ(sim::StateOf(link.sim, address).counts[0], x) << "the axis still moved";
        EXPECT_LT(x, unit == 0 ? 5000 : 1000);
    }
}

// A busy answer means the unit took nothing: "D", "B100" and the speed are
// asked again and the move is made once, on Ip1 and on Ip2, with nothing
// shown and no failure logged.
TEST_F(ServiceMovesTest, OneBusyAnswerToASetUpCommandStillMakesTheMove) {
    struct Case {
        int unit;
        const char* command;
    };
    const Case cases[] = {{0, "0D"}, {0, "0B100"}, {0, "0V2000"}, {1, "1D"}, {1, "1B100"}, {1, "1V1000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const char address = c.unit == 0 ? '0' : '1';
        sim::SetCounts(link.sim, address, {0, 0, 0, 0});
        ReadPositionIp1();
        ReadPositionIp2();
        Halted = false;
        op.questions.clear();
        link.sim.ClearLog();
        Log.SysRing().Clear();
        link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, c.command});
        ServiceMoveXPlus(c.unit, true, 10, 20);
        EXPECT_EQ(link.sim.Injected().size(), 1u);
        EXPECT_EQ(sim::StateOf(link.sim, address).counts[0], c.unit == 0 ? 1000 : 500);
        EXPECT_EQ(link.sim.ExecutionCounts()[std::string(c.command)], 1);
        EXPECT_FALSE(test::LoggedWith("Err:com servis jog"));
        EXPECT_TRUE(op.questions.empty());
        EXPECT_FALSE(Halted);
        EXPECT_FALSE(JogMoveBusy);
    }
}

// A unit that answers busy past the busy rule's bound: nothing moves, the
// sequence is closed, the mask is back, and the operator reads that the
// move was not made, the command and why.
TEST_F(ServiceMovesTest, AUnitKeptBusyIsToldAndNothingMoves) {
    for (int i = 0; i < 20000; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0B100"});
    op.Then(0, {}, "TTolvMsgDialog");
    ServiceMoveXPlus(0, true, 10, 20);
    link.sim.ClearFaults();
    Halted = false;
    EXPECT_EQ(sim::StateOf(link.sim, '0').counts[0], 0);
    EXPECT_TRUE(test::Logged("Err:com servis jog"));
    ASSERT_EQ(op.TextsOf("TTolvMsgDialog").size(), 1u);
    const std::string told = op.TextsOf("TTolvMsgDialog")[0];
    EXPECT_NE(told.find("Pohyb se neprovedl."), std::string::npos) << told;
    EXPECT_NE(told.find("0B100"), std::string::npos) << told;
    EXPECT_NE(told.find("Jednotka stále odpovídá obsazeno."), std::string::npos) << told;
    EXPECT_EQ(link.sim.ExecutionCount("0MD"), 1);
    EXPECT_EQ(UnitMask('0'), 0x02);
    EXPECT_FALSE(JogMoveBusy);
    EXPECT_FALSE(MoveRunning);
}

// A step whose block answer and every repeat query are lost: the unit ran
// the block, and the step is given up on, told once; the block is not sent
// again (on Ip2 the silence check's question cleared Halted and the step's
// second send ran it twice). The program takes where the axes stand, so the
// next step moves only its own axis from there: before, it was reckoned
// from the position read before the lost block and took X back to where
// the first step began.
TEST_F(ServiceMovesTest, AStepAfterAGivenUpBlockStartsWhereTheUnitStands) {
    for (const int unit : {0, 1}) {
        SCOPED_TRACE(unit);
        const char address = unit == 0 ? '0' : '1';
        const int64_t perMm = unit == 0 ? 100 : 50;
        sim::SetCounts(link.sim, address, {0, 10 * perMm, 0, 0});
        ReadPositionIp1();
        ReadPositionIp2();
        Halted = false;
        op.questions.clear();
        link.sim.ClearLog();
        ComErrReport = 1;
        link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, std::string(1, address) + "L"});
        for (int i = 0; i <= Glob.ErrorMaxAtempts; ++i)
            link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, std::string(1, address) + ">"});
        op.Then(MrOk, {}, "TTolvMsgDialog");
        ServiceMoveXPlus(unit, true, 5, 20);
        link.sim.ClearFaults();
        ComErrReport = 0;
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(op.questions.size(), 1u);
        EXPECT_EQ(sim::StateOf(link.sim, address).counts[0], 5 * perMm) << "the unit ran the block";
        const AxisSteps4 held = unit == 0 ? CurSteps : CurStepsIp2;
        EXPECT_EQ(held.X, 5 * perMm);
        EXPECT_FALSE(GiveUpLatched());
        Halted = false;

        ServiceMoveYMinus(unit, true, 3, 20);
        EXPECT_FALSE(Halted);
        const auto counts = sim::StateOf(link.sim, address).counts;
        EXPECT_EQ(counts[0], 5 * perMm) << "X stays where the first step took it";
        EXPECT_EQ(counts[1], 7 * perMm);
        EXPECT_FALSE(JogMoveBusy);
    }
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
