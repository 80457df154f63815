#include "machine/IndepZMoves.h"

#include "MachineLink.h"
#include "comm/ComSlots.h"
#include "comm/LinkState.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "machine/PositionReadback.h"
#include "machine/Positions.h"
#include "machine/SettleTime.h"
#include "unitsim/IndepZCommands.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/MoveCommands.h"

namespace tolvex::test {
namespace {

// The independent Z unit at '4' on the main link, 400 steps per mm.
class IndepZMovesTest : public MachineLinkTest {
protected:
    void SetUp() override {
        MachineLinkTest::SetUp();
        link.sim.Edit([](sim::UnitSim& s) { sim::AddIndepZCommands(*s.FindUnit('4')); });
        Glob.IndepZPosAdr = '4';
        Glob.IndepZKrNaMm = 400;
        ClearMoves();
        link.sim.ClearLog();
    }
    void TearDown() override {
        ClearMoves();
        MachineLinkTest::TearDown();
    }
    static void ClearMoves() {
        IndepZDestSteps = IndepZCurSteps = 0;
        LastBValue = 0;
        MoveStopped = HaltRequest = false;
    }
    static int64_t UnitCount(sim::UnitSim& s) { return sim::StateOf(s, '4').counts[2]; }

    // Lines the unit received that start with this text.
    static int Starting(sim::UnitSim& s, const std::string& prefix) {
        int n = 0;
        for (const std::string& r : s.Received()) n += r.rfind(prefix, 0) == 0;
        return n;
    }
};

// "B100", the speed, the block, then "L0" repeated while the unit moves: the
// unit's counter ends at the target, and so does the position read.
void ExpectReachesTarget(sim::UnitSim& unit, const std::function<int(const std::string&)>& sent) {
    IndepZCurSteps = 0;
    IndepZDestSteps = -2000;
    MoveToTargetIndepZ(12.5);
    EXPECT_EQ(sent("!4B100"), 1);
    EXPECT_EQ(sent("!4V5000"), 1);
    EXPECT_EQ(sent("!4L-2000"), 1);
    EXPECT_GT(sent("!4L0"), 1) << "waits for the move to end";
    EXPECT_EQ(sim::StateOf(unit, '4').counts[2], -2000);
    EXPECT_EQ(sim::MovesOf(unit, '4').bValue, 100);
    EXPECT_EQ(sim::MovesOf(unit, '4').speed, 5000);
    EXPECT_EQ(IndepZCurSteps, -2000);
    EXPECT_DOUBLE_EQ(static_cast<double>(IndepZPosMm), -5.0);
    EXPECT_EQ(LastBValue, 100);
    EXPECT_FALSE(MoveStopped);
    EXPECT_FALSE(Halted);
}

TEST_F(IndepZMovesTest, MoveReachesItsTargetOverTheMainLink) {
    ExpectReachesTarget(link.sim, [this](const std::string& line) { return Sent(line); });
    EXPECT_GT(op.processCount, 1) << "window messages each pass";
    EXPECT_FALSE(ShownOn("ViewPos").empty());
}

TEST_F(IndepZMovesTest, MoveReachesItsTargetOnItsOwnPort) {
    sim::UnitSim zsim;
    zsim.Edit([](sim::UnitSim& s) { sim::AddIndepZCommands(s.AddUnit('4')); });
    sim::SimServer zserver(zsim);
    const std::string path = zserver.OpenPty();
    zserver.Start();
    link.dir.Write("ComPorts.ini", "COM2=" + path + "\n");
    ASSERT_TRUE(OpenComPort4("COM2", 115200, 'n', 1, 8));
    Glob.IndepZPort = 2;
    link.sim.ClearLog();

    ExpectReachesTarget(zsim, [&zsim](const std::string& line) {
        int n = 0;
        for (const std::string& r : zsim.Received()) n += r == line;
        return n;
    });
    EXPECT_EQ(UnitCount(link.sim), 0);
    EXPECT_TRUE(link.sim.Received().empty());
    CloseComPort4();
    zserver.Stop();
}

// The main unit's interrupt, found by the window's poll while the unit is
// busy, gives the move up: MoveStopped, and the position stays.
TEST_F(IndepZMovesTest, BusyThenInterruptStopsTheMove) {
    IndepZDestSteps = 8000;
    SendMoveIndepZ();
    ASSERT_EQ(IndepZCurSteps, 8000);
    IndepZDestSteps = 9000;
    int passes = 0;
    op.onProcessMessages = [&] {
        if (++passes != 3) return;
        link.sim.SetInterrupt('0', true);
        ReadStatusIp1();
    };
    SendMoveIndepZ();
    EXPECT_TRUE(IntrPending);
    EXPECT_TRUE(MoveStopped);
    EXPECT_EQ(IndepZCurSteps, 8000);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(Sent("!4L1000"), 3) << "busy twice before the interrupt, then once more";
    EXPECT_EQ(sim::MovesOf(link.sim, '4').blocks, std::vector<std::string>{"L8000"});
}

// A halt request stops the unit and clears its buffer; the block is still
// sent, and the request is left for the caller.
TEST_F(IndepZMovesTest, HaltRequestSendsHaltAndDiscardBeforeTheBlock) {
    // The axis stands at once, so the block after "H" and "D" is taken at the first try.
    sim::SetStopRamp(link.sim, '4', 0);
    IndepZDestSteps = 8000;
    SendMoveIndepZ();
    link.sim.ClearLog();
    IndepZDestSteps = 8400;
    HaltRequest = true;
    SendMoveIndepZ();
    std::vector<std::string> commands;
    for (const std::string& c : Executed())
        if (c != "4P") commands.push_back(c);
    EXPECT_EQ(commands, (std::vector<std::string>{"4H", "4D", "4L400"}));
    EXPECT_TRUE(HaltRequest);
    EXPECT_EQ(IndepZCurSteps, 8400);
    EXPECT_FALSE(MoveStopped);
}

// A unit that keeps answering busy while the halt request stands is given
// up like the interpolators' loops: once a machine must have stopped, with
// Halted; not before.
TEST_F(IndepZMovesTest, BusyForEverAfterAHaltIsGivenUp) {
    link.sim.Edit([](sim::UnitSim& s) {
        s.FindUnit('4')->On("L", [](sim::Unit&, const std::string&) { return sim::Reply{1, {}, false}; });
    });
    IndepZDestSteps = 800;
    HaltRequest = true;
    const uint64_t start = GetTickCount64ms();
    SendMoveIndepZ();
    EXPECT_TRUE(Halted);
    EXPECT_GE(GetTickCount64ms() - start, SettleBoundMs());
    EXPECT_EQ(IndepZCurSteps, 0);
    EXPECT_TRUE(HaltRequest);
}

// Without "0" to "B100" or to the speed nothing moves; a block answered with
// an error or not at all leaves the position as it was.
TEST_F(IndepZMovesTest, RefusalsLeaveThePositionAlone) {
    struct Case {
        const char* name;
        const char* refused;  // command key the unit refuses
        int speeds, blocks;   // "V" and "L" lines that reached the unit
    };
    const Case cases[] = {
        {"B100 refused", "B", 0, 0},
        {"speed refused", "V", 1, 0},
        {"block refused", "L", 1, 1},
    };
    Glob.ErrorMaxAtempts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.sim.Edit([&c](sim::UnitSim& s) {
            sim::AddIndepZCommands(*s.FindUnit('4'));
            s.FindUnit('4')->On(c.refused, [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
        });
        link.sim.ClearLog();
        Halted = false;
        IndepZCurSteps = 0;
        IndepZDestSteps = 1200;
        MoveToTargetIndepZ(10);
        EXPECT_EQ(Starting(link.sim, "!4V"), c.speeds);
        EXPECT_EQ(Starting(link.sim, "!4L"), c.blocks);
        EXPECT_EQ(IndepZCurSteps, 0);
        EXPECT_EQ(UnitCount(link.sim), 0);
        EXPECT_EQ(LastBValue, 100);
        EXPECT_FALSE(MoveStopped);
    }
}

}  // namespace
}  // namespace tolvex::test
