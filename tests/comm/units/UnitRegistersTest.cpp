/*
 * Checks how multi-byte values are read from and written to the simulated unit's one-byte
 * registers, and how single EEPROM bytes are kept. Registers are preset or inspected directly in
 * the simulator's memory, so reading and writing are each checked without relying on the other.
 * The lines the simulator received then show where a multi-byte read stopped.
 */
#include <gtest/gtest.h>

#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "comm/units/UnitRegisters.h"
#include "comm/HwLink.h"
#include "machine/MachineFlags.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

using sim::Fault;

class UnitRegisters : public test::HwLinkTest {
protected:
    // A send that fails for good sets Halted, which is global and would carry over into the next
    // test.
    void TearDown() override { Halted = false; }
    void SetRegisters(uint8_t at, std::initializer_list<uint8_t> bytes) {
        EditMemory([&](sim::HwMemory& m) {
            // The address is one byte wide, so a++ goes from FF on to 00.
            uint8_t a = at;
            for (uint8_t b : bytes) m.registers[a++] = b;
        });
    }
};

TEST_F(UnitRegisters, ValuesAreAssembledLowByteFirstAndAnErasedByteCountsOne) {
    struct Case {
        const char* name;
        std::initializer_list<uint8_t> bytes;
        int32_t value24;
        int32_t value32;
    };
    // Low byte first, 10 27 00 is 0x002710 = 10000. An FF byte adds 1 in its own place, so three
    // of them make 0x010101. The fourth byte reaches only the 32-bit read, where 80 sets the sign
    // bit.
    const Case cases[] = {
        {"10 27 00", {0x10, 0x27, 0x00, 0x00}, 10000, 10000},
        {"FF 00 00", {0xFF, 0x00, 0x00, 0x00}, 1, 1},
        {"top byte into the sign", {0x00, 0x00, 0x00, 0x80}, 0, INT32_MIN},
        {"every byte erased", {0xFF, 0xFF, 0xFF, 0xFF}, 0x010101, 0x01010101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRegisters(0x40, c.bytes);
        EXPECT_EQ(ReadRegister24(0x40), c.value24);
        EXPECT_EQ(ReadRegister32(0x40), c.value32);
    }
    SetRegisters(0x40, {0x10, 0x27, 0x00});
    // The float read scales to thousandths: raw 10000 gives 10.0.
    EXPECT_FLOAT_EQ(ReadRegister24f(0x40), 10.0f);
}

TEST_F(UnitRegisters, AReadAtFFWrapsToTheStartOfTheSpace) {
    SetRegisters(0xFF, {0x02});
    SetRegisters(0x00, {0x03, 0x04});
    link.sim.ClearLog();
    EXPECT_EQ(ReadRegister24(0xFF), 0x040302);
    EXPECT_EQ(link.sim.Received(), (std::vector<std::string>{"!0#RFF", "!0#R00", "!0#R01"}));
}

TEST_F(UnitRegisters, ASecondByteThatIsNoNumberGivesZero) {
    SetRegisters(0x40, {0x10, 0x27, 0x00});
    // The first byte, 10, has already arrived by then; it must not come back as a partial value.
    link.sim.Inject(Fault{Fault::Raw, 0, "0,ZZ", "0#R41"});
    link.sim.ClearLog();
    EXPECT_EQ(ReadRegister24(0x40), 0);
    // The read stops at the unreadable byte.
    EXPECT_EQ(link.sim.Received(), (std::vector<std::string>{"!0#R40", "!0#R41"}));
}

TEST_F(UnitRegisters, AFailedSendStopsTheReadWithZero) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, {}, "TTolvMsgDialog");
    ComErrReport = 1;
    SetRegisters(0x40, {0x10, 0x27, 0x00});
    link.sim.Inject(Fault::Drop, 10);
    Glob.ErrorMaxAtempts = 1;
    Glob.TimeoutCmd = Glob.TimeoutExchange = 20;
    EXPECT_EQ(ReadRegister24(0x40), 0);
    EXPECT_TRUE(Halted);
    // Registers are asked for one at a time, so once the first one fails no request for 41 may
    // follow.
    for (const std::string& line : link.sim.Received()) EXPECT_EQ(line.find("#R41"), std::string::npos);
}

TEST_F(UnitRegisters, AWrittenValueLandsInThreeRegistersAndLeavesNoAnswerBehind) {
    WriteRegister24(0x20, 70000);
    uint8_t r20 = 0, r21 = 0, r22 = 0;
    EditMemory([&](sim::HwMemory& m) {
        r20 = m.registers[0x20];
        r21 = m.registers[0x21];
        r22 = m.registers[0x22];
    });
    // 70000 is 0x011170.
    EXPECT_EQ(r20, 0x70);
    EXPECT_EQ(r21, 0x11);
    EXPECT_EQ(r22, 0x01);
    // The next command reads its own answer, not one of the writes'.
    link.sim.Inject(Fault{Fault::Delay, 30, {}, "0#W22"});
    // The registers already hold 70000, so the read-back tests the pairing of answers: were the
    // delayed answer to the last write still pending, the read could take it for its own.
    WriteRegister24Cfg(0x20, 70000);
    EXPECT_EQ(ReadRegister24(0x20), 70000);
}

TEST_F(UnitRegisters, TheEepromKeepsWhatWasWrittenAndRefusesABadAddress) {
    std::optional<uint8_t> value;
    // The EEPROM calls return 0 on success. An erased cell is delivered as FF, not as the 1 it
    // counts for in a register.
    ASSERT_EQ(ReadEepromByte("7F", value), 0);
    EXPECT_EQ(value, 0xFF);  // erased
    ASSERT_EQ(WriteEepromByte("7F", 0x5A), 0);
    ASSERT_EQ(ReadEepromByte("7F", value), 0);
    EXPECT_EQ(value, 0x5A);
    EXPECT_EQ(link.sim.ExecutionCount("0EW7F,5A"), 1);

    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, {}, "TTolvMsgDialog");
    ComErrReport = 1;
    Glob.ErrorMaxAtempts = 1;
    // Address 100 does not fit in one byte; the refusal comes back as return code 5.
    EXPECT_EQ(SendCommand("0ER100"), 5);
}

}  // namespace
}  // namespace tolvex
