/*
 * Reads status register 6 of simulated units through ReadSR6Bits and TestSR6Bit6 and compares bits
 * 7 and 6 with the register's contents. The register is either set directly, produced by a real
 * move and interrupt of the simulated unit, or hidden behind an injected answer that cannot be
 * read. The fixture first gives the units the commands they need, as the moving case sends a move
 * before it reads.
 */
#include "machine/moves/StatusRegister6.h"

#include "machine/MachineLink.h"
#include "config/Glob.h"
#include "machine/indepz/IndepZMoves.h"
#include "machine/Positions.h"
#include "unitsim/IndepZCommands.h"
#include "unitsim/IoCommands.h"
#include "unitsim/MoveCommands.h"

namespace tolvex::test {
namespace {

// The independent Z unit at '4' and Ip2 at '1' with their status registers.
class StatusRegister6Test : public MachineLinkTest {
protected:
    void SetUp() override {
        MachineLinkTest::SetUp();
        link.sim.Edit([](sim::UnitSim& s) {
            sim::AddIndepZCommands(*s.FindUnit('4'));
            sim::AddMoveCommands(*s.FindUnit('1'));
        });
        Glob.IndepZPosAdr = '4';
        Glob.IndepZKrNaMm = 400;
    }
    void TearDown() override {
        IndepZDestSteps = IndepZCurSteps = 0;
        MachineLinkTest::TearDown();
    }
};

TEST_F(StatusRegister6Test, BitsSixAndSevenOfTheRegister) {
    struct Case {
        const char* address;
        uint8_t sr6;
        bool bit7, bit6;
    };
    // 0x3F and 0xBF fill the six low bits to show that they do not leak into the result: 0xBF is
    // 1011 1111, so bit 7 is set and bit 6 is clear.
    const Case cases[] = {
        {"4", 0x00, false, false}, {"4", 0x40, false, true}, {"4", 0x80, true, false},
        {"4", 0xC0, true, true},   {"4", 0x3F, false, false}, {"4", 0xBF, true, false},
        {"1", 0x7F, false, true},  {"1", 0x10, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " " + std::to_string(c.sr6));
        sim::SetSr6(link.sim, c.address[0], c.sr6);
        link.sim.ClearLog();
        // Both start as the opposite of what is expected, so a call that leaves them untouched
        // fails.
        bool bit7 = !c.bit7, bit6 = !c.bit6;
        ReadSR6Bits(c.address, bit7, bit6);
        EXPECT_EQ(bit7, c.bit7);
        EXPECT_EQ(bit6, c.bit6);
        EXPECT_EQ(TestSR6Bit6(c.address), c.bit6);
        // One read for each of the two calls: neither reuses an earlier answer.
        EXPECT_EQ(Sent(std::string("!") + c.address + "SR6"), 2);
    }
}

// The unit's own state shows: bit 6 while it moves, bit 7 once an interrupt
// is pending.
TEST_F(StatusRegister6Test, MovingAndInterruptedUnit) {
    IndepZDestSteps = 4000;
    SendMoveIndepZ();
    bool bit7 = true, bit6 = false;
    ReadSR6Bits("4", bit7, bit6);
    EXPECT_FALSE(bit7);
    EXPECT_TRUE(bit6);
    link.sim.SetInterrupt('4', true);
    EXPECT_TRUE(TestSR6Bit6("4"));
    ReadSR6Bits("4", bit7, bit6);
    EXPECT_TRUE(bit7);
}

// An answer without a readable register counts as all bits clear.
TEST_F(StatusRegister6Test, UnreadableAnswerIsAllClear) {
    const char* answers[] = {"3", "0", "0,Z0", "0,", "0,G4"};
    Glob.ErrorMaxAtempts = 0;
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        // The register really has both bits set and the variables start true, so clear bits can
        // come only from the handling of the unreadable answer.
        sim::SetSr6(link.sim, '4', 0xC0);
        link.sim.Inject(sim::Fault{sim::Fault::Raw, 0, answer, "4SR6"});
        bool bit7 = true, bit6 = true;
        ReadSR6Bits("4", bit7, bit6);
        EXPECT_FALSE(bit7);
        EXPECT_FALSE(bit6);
        // A halt raised by one answer must not carry over into the next.
        Halted = false;
    }
}

}  // namespace
}  // namespace tolvex::test
