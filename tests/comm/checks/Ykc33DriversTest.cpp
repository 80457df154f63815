/*
 * Checks the driver setup sent to units whose version text marks them as having drivers.
 * Glob.Ykc33 holds the settings per axis in the order X, Y, Z, A; BuildDriverWordA and
 * BuildDriverWordB pack them into 32-bit words, and ProgramDriversIfYkc33 sends ten registers per
 * axis, each to the stored and the live set. The program does not wait for answers to these lines,
 * so the tests poll the simulator before they judge the result.
 */
#include "comm/checks/Ykc33Drivers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/BitHelpers.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "comm/SimLink.h"
#include "comm/SleepRecorder.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/Machine.h"
#include "unitsim/UnitSim.h"

namespace tolvex {
namespace {

std::string Hex(const std::string& bits) {
    std::string hex;
    BinTextToHexText(bits, hex);
    return hex;
}

// Word A carries the micro-step code in its second hex digit. Word B carries the fourth value in
// bits 16 to 19, the run current in bits 8 to 12 and the standstill current in bits 0 to 4:
// currents 20 and 5 give 00031405. The direction shows in neither word.
TEST(Ykc33DriverWords, FollowTheAxisSettings) {
    struct Case {
        const char* name;
        TYkc33Axis settings;  // micro-step, run current, standstill current, fourth value, direction
        const char* wordA;
        const char* wordB;
    };
    // Values too wide for a field lose their upper bits and do not spill into the next one: 14 hex
    // becomes 4, 25 hex becomes 5, and FF becomes 1F.
    const Case cases[] = {
        {"defaults", {4, 0, 0, 3, 0}, "14FC81F1", "00030000"},
        {"currents 20 running, 5 standing", {4, 20, 5, 3, 0}, "14FC81F1", "00031405"},
        {"full steps", {0, 0, 0, 3, 0}, "10FC81F1", "00030000"},
        {"largest codes", {15, 31, 31, 15, 1}, "1FFC81F1", "000F1F1F"},
        {"too wide for their fields", {0x14, 0x25, 0xFF, 0x13, 0}, "14FC81F1", "0003051F"},
    };
    // There is no SimLink here to put Glob back, so the test does it itself.
    const TGlob saved = Glob;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Glob.Ykc33[2] = c.settings;
        std::string a, b;
        BuildDriverWordA('Z', a);
        BuildDriverWordB('Z', b);
        EXPECT_EQ(a.size(), 32u);
        EXPECT_EQ(Hex(a), c.wordA);
        EXPECT_EQ(Hex(b), c.wordB);
    }
    Glob = saved;
    // For a letter that is no driver axis the text is emptied, so a caller never keeps an old
    // word.
    std::string none = "x";
    BuildDriverWordA('B', none);
    EXPECT_EQ(none, "");
}

// The lines one axis gets, in order, each to the stored and then the live set.
std::vector<std::string> AxisLines(char axis, const std::string& reg00, const std::string& reg6C, const std::string& reg10) {
    // Only registers 00, 6C and 10 depend on the axis settings; the other seven words are the same
    // for each axis.
    const std::pair<const char*, std::string> regs[] = {
        {"00", reg00},      {"09", "00010A0A"}, {"6C", reg6C},      {"10", reg10},      {"11", "00000004"},
        {"13", "00000064"}, {"14", "00000000"}, {"15", "00000010"}, {"6D", "003F8E6A"}, {"70", "01CC1D1F"},
    };
    std::vector<std::string> lines;
    for (const auto& [reg, word] : regs)
        for (const char* set : {"EW", "IW"}) lines.push_back(std::string("!0M") + axis + set + reg + "," + word);
    return lines;
}

class Ykc33Programming : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        sim::BuildMachine(link.sim, {});
        link.sim.SetVersion("IP33B v2 /100");
        ASSERT_TRUE(link.OpenOver(GetParam()));
        LinkOpen = true;
    }
    // The lines are not answered for, so the test waits until the unit has them.
    std::vector<std::string> ReceivedWhenCount(size_t count) {
        // The wait uses the system clock directly, because sleeps on the program's clock are only
        // recorded and would not pass time. After ten seconds it returns what has come, so a
        // failed comparison shows which lines are missing.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::vector<std::string> got = link.sim.Received();
        while (got.size() < count && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            got = link.sim.Received();
        }
        return got;
    }

    test::SimLink link;
    test::SleepRecorder clock;
};

TEST_P(Ykc33Programming, WritesTenRegistersTwicePerAxisOverTheActiveLink) {
    Glob.Ykc33.fill({4, 0, 0, 3, 0});  // the defaults
    // Micro-step 8 turns 14FC81F1 into 18FC81F1, currents 16 and 4 give 00031004, and the inverted
    // direction sets bit 4 of register 00, E8 to F8.
    Glob.Ykc33[1] = {8, 16, 4, 3, 1};  // Y: direction inverted, other codes
    ProgramDriversIfYkc33("IP33B v2 /100");
    std::vector<std::string> expected;
    for (char axis : {'X', 'Y', 'Z', 'A'}) {
        const bool y = axis == 'Y';
        const auto lines = AxisLines(axis, y ? "000000F8" : "000000E8", y ? "18FC81F1" : "14FC81F1",
                                     y ? "00031004" : "00030000");
        expected.insert(expected.end(), lines.begin(), lines.end());
    }
    EXPECT_EQ(ReceivedWhenCount(expected.size()), expected);
    // Four axes with ten registers in two sets make 80 lines, with one 5 ms pause for each.
    EXPECT_EQ(clock.Count(5), 80);
    const sim::InterpolatorState unit = sim::StateOf(link.sim, '0');
    EXPECT_EQ(unit.driverStored.at('Y').at(0x6C), 0x18FC81F1u);
    EXPECT_EQ(unit.driverLive.at('Y').at(0x00), 0xF8u);
    EXPECT_EQ(unit.driverLive.at('A').at(0x10), 0x30000u);
}

TEST_P(Ykc33Programming, OnlyAUnitWithDriversIsProgrammed) {
    // These versions must send nothing; with the call below, only its own 80 lines may arrive.
    // That call also shows that the type may stand further inside the version text.
    for (const char* version : {"IP171 v3", "IP41 /150", ""}) ProgramDriversIfYkc33(version);
    ProgramDriversIfYkc33("YKC IP43 v1");
    EXPECT_EQ(ReceivedWhenCount(80).size(), 80u);
    EXPECT_EQ(ReceivedWhenCount(80).front(), "!0MXEW00,000000E8");
}

// With checksums on, the unit the connection switched into checksum mode
// takes the driver lines only with their checksum: it gets them so.
TEST_P(Ykc33Programming, AUnitInChecksumModeTakesTheLinesWithTheirChecksum) {
    Glob.CheckSum = 1;
    // The test opens the port without ComConnect, which would switch the unit, so both sides are
    // put into checksum mode by hand.
    link.sim.SetChecksum('0', true);
    Glob.Ykc33.fill({4, 0, 0, 3, 0});
    ProgramDriversIfYkc33("IP33B v2 /100");
    const std::vector<std::string> got = ReceivedWhenCount(80);
    ASSERT_EQ(got.size(), 80u);
    EXPECT_EQ(got.front(), "!0MXEW00,000000E8," + sim::SimChecksum("!0MXEW00,000000E8,"));
    const sim::InterpolatorState unit = sim::StateOf(link.sim, '0');
    // The entries are asserted first because at() throws on a missing key, which would hide what
    // was not written.
    ASSERT_EQ(unit.driverLive.count('A'), 1u);
    ASSERT_EQ(unit.driverLive.at('A').count(0x10), 1u);
    EXPECT_EQ(unit.driverLive.at('A').at(0x10), 0x30000u);
}

// Each test above runs once per transport. The names go to OpenOver, which takes any name other
// than these two as USB.
INSTANTIATE_TEST_SUITE_P(Transports, Ykc33Programming, ::testing::Values("tcp", "pty"));

}  // namespace
}  // namespace tolvex
