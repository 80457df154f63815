/*
 * Checks how a baud rate becomes a one-byte divisor and how that byte is written to the main
 * unit's EEPROM. SetUnitBaudDivisor writes it to B0 to BF and then FE, and restarts the unit only
 * after the writes succeed. Addresses that Glob names for the tool magazine are left out.
 */
#include "comm/checks/BaudDivisor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/BitHelpers.h"
#include "comm/HwLink.h"
#include "unitsim/EepromValueCommands.h"

namespace tolvex {
namespace {

TEST(BaudDivisor, IsTheLowByteOfTheBaseRateOverTheRate) {
    struct Case {
        int32_t baud;
        uint8_t divisor;
    };
    // The base rate is 115200, so 9600 gives 12. Rates above it divide to 0, and 300 gives 384, or
    // 180 hex, of which the low byte 128 remains. Zero and negative rates give 0 rather than a
    // division by zero or a wrapped byte.
    const Case cases[] = {
        {9600, 12}, {19200, 6}, {38400, 3}, {57600, 2}, {115200, 1}, {230400, 0}, {921600, 0}, {300, 128}, {0, 0}, {-9600, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(BaudDivisor(c.baud), c.divisor) << c.baud;
}

class SetUnitBaud : public test::HwLinkTest {
protected:
    void SetUp() override {
        HwLinkTest::SetUp();
        AddEepromValues();
        // With no magazine addresses set, none of the seventeen bytes is held back; a test that
        // needs the exception sets them itself.
        Glob.AtcWIndexAdr.clear();
        Glob.AtcTnumAdr.clear();
    }
    std::vector<std::string> DivisorWrites(const std::string& hh) {
        std::vector<std::string> lines;
        for (unsigned a = 0xB0; a <= 0xBF; ++a) lines.push_back("0EW" + ByteToHex(static_cast<uint8_t>(a)) + "," + hh);
        lines.push_back("0EWFE," + hh);
        return lines;
    }
};

TEST_F(SetUnitBaud, WritesAllSeventeenBytesThenRestarts) {
    EXPECT_TRUE(SetUnitBaudDivisor(9600));
    std::vector<std::string> expected = DivisorWrites("0C");
    expected.push_back("0J");
    EXPECT_EQ(link.sim.Executed(), expected);
    for (unsigned a = 0xB0; a <= 0xBF; ++a) EXPECT_EQ(Eeprom(a), 0x0C) << a;
    EXPECT_EQ(Eeprom(0xFE), 0x0C);
}

TEST_F(SetUnitBaud, LeavesTheMagazineStateWhereItIsKept) {
    Glob.AtcWIndexAdr = "FE";
    // The address is given in lower case on purpose of the comparison: it must still match byte
    // B3.
    Glob.AtcTnumAdr = "b3";
    EditMemory([](sim::HwMemory& m) {
        m.eeprom[0xFE] = 0x07;
        m.eeprom[0xB3] = 0x02;
    });
    EXPECT_TRUE(SetUnitBaudDivisor(921600));
    EXPECT_EQ(Eeprom(0xFE), 0x07);
    EXPECT_EQ(Eeprom(0xB3), 0x02);
    EXPECT_EQ(Eeprom(0xB2), 0x00);
    EXPECT_EQ(Eeprom(0xBF), 0x00);
    const auto e = link.sim.Executed();
    EXPECT_EQ(std::count(e.begin(), e.end(), "0EWFE,00") + std::count(e.begin(), e.end(), "0EWB3,00"), 0);
    EXPECT_EQ(e.size(), 16u);  // 15 bytes and the restart
    EXPECT_EQ(e.back(), "0J");
    EXPECT_TRUE(Logged("Sys:Set baud: EEPROM FE kept (tool magazine)"));
    EXPECT_TRUE(Logged("Sys:Set baud: EEPROM B3 kept (tool magazine)"));
}

TEST_F(SetUnitBaud, StopsAtTheFirstRefusedWriteWithoutRestarting) {
    // A unit whose byte B4 cannot be written refuses it as out of range.
    link.sim.Edit([](sim::UnitSim& s) {
        size_t key = 0;
        // The handler is copied out before On replaces it, so writes to addresses other than B4
        // still reach the simulated EEPROM.
        const sim::Command write = *s.Main().Find("EW", key);
        s.Main().On("EW", [write](sim::Unit& u, const std::string& args) {
            return args.rfind("B4,", 0) == 0 ? sim::Reply::Error(5) : write(u, args);
        });
    });
    EXPECT_FALSE(SetUnitBaudDivisor(19200));
    const auto e = link.sim.Executed();
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e.back(), "0EWB4,06");
    EXPECT_EQ(std::count(e.begin(), e.end(), "0J"), 0);
    // B5 and FE come after B4 in the write order, so they still hold FF, their content before the
    // call.
    EXPECT_EQ(Eeprom(0xB5), 0xFF);
    EXPECT_EQ(Eeprom(0xFE), 0xFF);
}

}  // namespace
}  // namespace tolvex
