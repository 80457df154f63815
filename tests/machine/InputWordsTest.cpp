#include "machine/InputWords.h"

#include <gtest/gtest.h>

#include <functional>

#include "comm/link/ComResult.h"
#include "comm/link/LinkConnect.h"
#include "comm/link/LinkFailure.h"
#include "machine/IndepZLink.h"
#include "machine/IoLink.h"

namespace tolvex {
namespace {

using test::IndepZLinkTest;
using test::IoLinkTest;
using Strings = std::vector<std::string>;

// Each unit's word comes from its own two commands, low byte first, through
// its own channel; absent units send nothing.
TEST_F(IoLinkTest, UnitInputWordsByTheirCommands) {
    sim::SetInputs(link.sim, '0', 0x8421);
    sim::SetInputs(link.sim, '1', 0x1234);
    sim::SetInputs(link.sim, '4', 0xBEEF);
    sim::SetInputs(link.sim, '5', 0x00F0);
    struct Case {
        int selector;
        uint16_t word;
        Strings commands;
    } cases[] = {
        {SelIp1, 0x8421, {"0I1", "0I2"}},
        {SelIp2, 0x1234, {"1I1", "1I2"}},
        {SelIp3, 0, {}},  // Ip3 absent
        {SelDio1, 0xBEEF, {"4I0", "4I1"}},
        {SelDio2, 0x00F0, {"5I0", "5I1"}},
        {SelDio3, 0, {}},  // DIO 3 absent
        {7, 0, {}},
        {-1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        link.sim.ClearLog();
        EXPECT_EQ(ReadUnitInputs(c.selector), c.word);
        EXPECT_EQ(Ran(), c.commands);
        EXPECT_FALSE(Halted);
    }
}

// With checksums on, the connect switches the interpolators and the DIO
// units to checksum mode: each answers with its checksum, which is checked
// and is no part of the byte it reports.
TEST_F(IoLinkTest, InputWordsInChecksumMode) {
    sim::SetInputs(link.sim, '0', 0x8421);
    sim::SetInputs(link.sim, '1', 0x1234);
    sim::SetInputs(link.sim, '4', 0xBEEF);
    sim::SetInputs(link.sim, '5', 0x00F0);
    Glob.CheckSum = 1;
    for (char unit : {Glob.IpAdr, Glob.Ip2Adr, Glob.Ip3Adr, Glob.DIo1Adr, Glob.DIo2Adr, Glob.DIo3Adr})
        SetUnitChecksumMode(unit, true);
    const std::pair<int, uint16_t> cases[] = {
        {SelIp1, 0x8421}, {SelIp2, 0x1234}, {SelDio1, 0xBEEF}, {SelDio2, 0x00F0}};
    for (const auto& [selector, word] : cases) {
        SCOPED_TRACE(selector);
        Halted = false;
        EXPECT_EQ(ReadUnitInputs(selector), word);
        EXPECT_FALSE(Halted);
    }
    // A damaged answer of a DIO unit is a checksum fault, never a reading.
    link.sim.Inject(sim::Fault{sim::Fault::WrongChecksum, 0, {}, "4I0"});
    link.sim.Inject(sim::Fault{sim::Fault::WrongChecksum, 0, {}, "4>"});
    Halted = false;
    EXPECT_EQ(ReadUnitInputs(SelDio1), 0xBEEF);
    EXPECT_FALSE(Halted);
    Glob.CheckSum = 0;
}

TEST_F(IoLinkTest, InputsAndLevelsGiveTheUnitsLevelMask) {
    Glob.InputLevelMaskIp1 = 0x0F0F;
    Glob.InputLevelMaskIp2 = 0x3000;
    DioUnits[2].LevelMask = 0x00AA;
    sim::SetInputs(link.sim, '0', 0x0101);
    sim::SetInputs(link.sim, '5', 0x0202);
    struct Case {
        int selector;
        uint16_t inputs, levels;
    } cases[] = {
        {SelIp1, 0x0101, 0x0F0F}, {SelIp2, 0, 0x3000}, {SelDio2, 0x0202, 0x00AA}, {SelIndepZ, 0, 0}, {9, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        uint16_t inputs = 1, levels = 1;
        ReadUnitInputsAndLevels(c.selector, inputs, levels);
        EXPECT_EQ(inputs, c.inputs);
        EXPECT_EQ(levels, c.levels);
    }
}

// An answer that is no number halts; after a failed first byte nothing more is sent.
TEST_F(IoLinkTest, UnreadableInputByteHalts) {
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("I1", [](sim::Unit&, const std::string&) { return sim::Reply::Ok("ZZ"); });
    });
    EXPECT_EQ(ReadInputsIp1(), 0);
    EXPECT_TRUE(Halted);
    EXPECT_EQ(Ran(), Strings{"0I1"});
}

// Each answer is one byte: anything beyond is an unreadable answer, never
// bits of the other byte or an overflow of the word.
TEST_F(IoLinkTest, InputBytesOutOfRangeHalt) {
    struct Case {
        const char* name;
        std::string low, high;
        uint16_t word;
        bool halted;
        Strings ran;
    } cases[] = {
        {"both in range", "FF", "7F", 0x7FFF, false, {"0I1", "0I2"}},
        {"low spills into the high byte", "1FF", "00", 0, true, {"0I1"}},
        {"negative low", "-1", "00", 0, true, {"0I1"}},
        {"high overflows", "01", "FFFFFFFFFFFFFF", 0, true, {"0I1", "0I2"}},
        {"high beyond a byte", "01", "100", 0, true, {"0I1", "0I2"}},
        {"too long for any number", "01", "FFFFFFFFFFFFFFFFFFFF", 0, true, {"0I1", "0I2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.sim.Edit([&](sim::UnitSim& s) {
            s.Main().On("I1", [t = c.low](sim::Unit&, const std::string&) { return sim::Reply::Ok(t); });
            s.Main().On("I2", [t = c.high](sim::Unit&, const std::string&) { return sim::Reply::Ok(t); });
        });
        link.sim.ClearLog();
        Halted = false;
        EXPECT_EQ(ReadInputsIp1(), c.word);
        EXPECT_EQ(Halted, c.halted);
        EXPECT_EQ(Ran(), c.ran);
    }
}

TEST_F(IoLinkTest, AnalogReadings) {
    sim::SetAnalog(link.sim, '6', 0, 1000);
    sim::SetAnalog(link.sim, '6', 2, 417);
    sim::SetAnalog(link.sim, '6', 3, -5);
    EXPECT_EQ(ReadAnalogInput(1, 2), 417);
    EXPECT_EQ(ReadAnalogInput(1, 3), -5);
    // No unit, an absent unit, or a closed link: 0 without a command.
    link.sim.ClearLog();
    EXPECT_EQ(ReadAnalogInput(99, 2), 0);
    EXPECT_EQ(ReadAnalogInput(2, 2), 0);
    LinkOpen = false;
    EXPECT_EQ(ReadAnalogInput(1, 2), 0);
    LinkOpen = true;
    EXPECT_TRUE(Ran().empty());

    std::array<int32_t, 8> values;
    values.fill(7);
    ReadAnalogInputs(1, 2, values);
    EXPECT_EQ(values, (std::array<int32_t, 8>{1000, 0, 417, 0, 0, 0, 0, 0}));
    link.sim.ClearLog();
    Glob.AioRdSleep = 3;
    clock.sleeps.clear();
    ReadCheckedAnalogInputs(1, 7, values, {0, 0, 1, 1, 0, 0, 0, 0});
    EXPECT_EQ(values, (std::array<int32_t, 8>{0, 0, 417, -5, 0, 0, 0, 0}));
    EXPECT_EQ(Ran(), (Strings{"6I2", "6I3"}));
    EXPECT_EQ(clock.Count(3), 2);
}

// A busy answer took nothing: the read asks again, with the operator's halt
// requested and an interrupt pending alike (their causes are what such a
// read is for), and the word is the unit's. Before, the busy answer was read
// as an unreadable one and halted.
TEST_F(IoLinkTest, ABusyAnswerToAnInputReadIsAskedAgain) {
    sim::SetInputs(link.sim, '0', 0x8421);
    sim::SetInputs(link.sim, '1', 0x1234);
    sim::SetInputs(link.sim, '4', 0xBEEF);
    sim::SetAnalog(link.sim, '6', 2, 417);
    struct Case {
        const char* busy;
        std::function<int32_t()> read;
        int32_t value;
    } cases[] = {
        {"0I1", [] { return ReadInputsIp1(); }, 0x8421},
        {"0I2", [] { return ReadUnitInputs(SelIp1); }, 0x8421},
        {"1I1", [] { return ReadInputsIp2(); }, 0x1234},
        {"4I1", [] { return ReadDioInputs(1); }, 0xBEEF},
        {"6I2", [] { return ReadAnalogInput(1, 2); }, 417},
    };
    HaltRequest = true;
    IntrPending = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.busy);
        link.sim.ClearLog();
        Halted = false;
        link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, c.busy});
        EXPECT_EQ(c.read(), c.value);
        EXPECT_FALSE(Halted);
        EXPECT_EQ(Sent(std::string("!") + c.busy), 2);
    }
    HaltRequest = IntrPending = false;
}

// A unit that answers busy past the settling bound: a failed read, word 0,
// Halted and the command named as one the unit kept busy.
TEST_F(IoLinkTest, AUnitKeptBusyFailsTheReadWithItsCause) {
    clock.StopRealTime();
    for (int i = 0; i < 20000; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0I2"});
    EXPECT_EQ(ReadInputsIp1(), 0);
    link.sim.ClearFaults();
    EXPECT_TRUE(Halted);
    EXPECT_TRUE(LinkFailure.failed);
    EXPECT_EQ(LinkFailure.command, "0I2");
    EXPECT_EQ(LinkFailure.code, ComBusy);
    EXPECT_GT(Sent("!0I2"), 100);
}

// The independent Z unit's inputs, over the main link: a busy answer is
// asked again there too.
TEST_F(IndepZLinkTest, ABusyAnswerToTheIndependentZsInputReadIsAskedAgain) {
    sim::SetInputs(link.sim, '4', 0x0A05);
    for (const std::string busy : {"4I1", "4I2"}) {
        SCOPED_TRACE(busy);
        link.sim.ClearLog();
        Halted = false;
        link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, busy});
        EXPECT_EQ(ReadInputsIndepZ(), 0x0A05);
        EXPECT_FALSE(Halted);
        EXPECT_EQ(Sent("!" + busy), 2);
    }
}

}  // namespace
}  // namespace tolvex
