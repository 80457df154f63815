/*
 * Checks how an interrupt's cause word is read from a unit's status registers and turned into the
 * name of an input. The name tests pass cause words straight in and follow alarm inputs on to a
 * simulated DIO unit, while the register tests let the simulator supply the cause and look at the
 * stored word, the software flag and the commands sent. The flags and names are globals, so each
 * test starts from the values set up here.
 */
#include "machine/InterruptCause.h"

#include <gtest/gtest.h>

#include "machine/IoLink.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;

class InterruptCauseTest : public test::IoLinkTest {
protected:
    void SetUp() override {
        // The base set-up goes first because it saves DioUnits; the changes below are then undone
        // by its tear-down.
        IoLinkTest::SetUp();
        for (int n = 0; n < 16; ++n) Glob.InputNamesIp1[n] = "IN" + std::to_string(n);
        for (int n = 0; n < 16; ++n) DioUnits[2].Names[n] = "DIO2 IN" + std::to_string(n);
        DioUnits[2].LevelMask = 0x0080;       // input 7 active high, the rest active low
        DioUnits[2].IntrEnableMask = 0x00C0;  // alarm 1: inputs 6, 7
        DioUnits[2].SetupMask = 0x0300;       // alarm 2: inputs 8, 9
        DwellRunning = false;
        IntrBySoftware = false;
        IntrCauseIp1 = 0;
    }
    void TearDown() override {
        // Two tests end with a dwell still marked as running, which would make a later Ip1 cause
        // count as a software one.
        DwellRunning = false;
        IoLinkTest::TearDown();
    }
    std::string Name(uint16_t cause) {
        // Starts non-empty, so a call that leaves the name untouched can't pass for one that
        // clears it.
        std::string name = "old";
        InputNameIp1(cause, name);
        return name;
    }
};

TEST_F(InterruptCauseTest, NameOfTheHighestSetInput) {
    EXPECT_EQ(Name(0), "");
    EXPECT_EQ(Name((1 << 2) | (1 << 5)), "IN5");
    EXPECT_EQ(Name(1 << 15), "IN15");
}

// An input wired from a DIO unit's alarm output names the DIO input that raised it.
TEST_F(InterruptCauseTest, AlarmInputFollowedToTheDioUnit) {
    // The names themselves make the link: IO2A1 leads to alarm 1 of DIO unit 2, whose group is
    // IntrEnableMask, and IO2A2 to alarm 2, whose group is SetupMask. With 0x0100 on the unit,
    // input 8 is high and input 9 low; both are active low, so alarm 2 gives input 9.
    Glob.InputNamesIp1[3] = "IO2A1";
    Glob.InputNamesIp1[4] = "IO2A2";
    Glob.InputNamesIp1[5] = "IO3A1";
    struct Case {
        const char* name;
        uint16_t dioInputs;
        uint16_t cause;
        std::string expected;
        Strings commands;
    } cases[] = {
        // Input 6 is high (not active: active low is 0), input 7 high = active: group 1 gives input 7.
        {"alarm 1 found", 0x00C0, 1 << 3, "DIO2 IN7", {"5I0", "5I1"}},
        // Input 6 low = active, first of the group.
        {"first qualifying input", 0x0000, 1 << 3, "DIO2 IN6", {"5I0", "5I1"}},
        // Input 6 high (inactive) and input 7 low (inactive): nobody qualifies.
        {"none qualifies", 0x0040, 1 << 3, "Neznámé (DIO.2)", {"5I0", "5I1"}},
        {"alarm 2 group", 0x0100, 1 << 4, "DIO2 IN9", {"5I0", "5I1"}},
        // DIO 3 absent: that input yields nothing, a lower one keeps its name.
        {"absent unit", 0, (1 << 1) | (1 << 5), "IN1", {}},
        {"absent unit alone", 0, 1 << 5, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SetInputs(link.sim, '5', c.dioInputs);
        link.sim.ClearLog();
        EXPECT_EQ(Name(c.cause), c.expected);
        EXPECT_EQ(Ran(), c.commands);
    }
}

TEST_F(InterruptCauseTest, CauseFromStatusRegisters) {
    // Bits 5 and 8 are set, so the log names the higher one, IN8.
    link.sim.Edit([](sim::UnitSim& s) { s.Main().io.cause = 0x0120; });
    struct Case {
        const char* name;
        uint8_t sr6;
        bool dwell;
        bool software;
        std::string logLine;
    } cases[] = {
        {"input", 0x40, false, false, "Sys:Intr cause:IN8"},
        {"software bit", 0x10, false, true, "Sys:Intr cause SW"},
        {"during a dwell", 0x00, true, true, "Sys:Intr cause SW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SetSr6(link.sim, '0', c.sr6);
        // A running dwell makes the cause a software one even with SR6 at zero.
        DwellRunning = c.dwell;
        link.sim.ClearLog();
        ReadInterruptCauseIp1(true);
        EXPECT_EQ(IntrCauseIp1, 0x0120);
        EXPECT_EQ(IntrBySoftware, c.software);
        EXPECT_EQ(Ran(), (Strings{"0SR4", "0SR5", "0SR6"}));
        // Compares from "Sys:" on, leaving out whatever the log puts before it.
        EXPECT_EQ(Log.SysRing().InOrder().back().substr(Log.SysRing().InOrder().back().find("Sys:")), c.logLine);
    }
}

TEST_F(InterruptCauseTest, UnreadableCauseHaltsAndChangesNothing) {
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("SR4", [](sim::Unit&, const std::string&) { return sim::Reply::Ok("?"); });
    });
    // Values no successful read would leave here, so a partial update shows up.
    IntrCauseIp1 = 0x55;
    IntrBySoftware = true;
    ReadInterruptCauseIp1(true);
    EXPECT_TRUE(Halted);
    EXPECT_EQ(IntrCauseIp1, 0x55);
    EXPECT_TRUE(IntrBySoftware);
    // The first unreadable answer ends the read; SR5 and SR6 are not asked for.
    EXPECT_EQ(Ran(), Strings{"0SR4"});
}

TEST_F(InterruptCauseTest, Ip2CauseUsesItsOwnUnit) {
    Glob.InputNamesIp2[1] = "LIMIT";
    link.sim.Edit([](sim::UnitSim& s) { s.FindUnit('1')->io.cause = 0x0002; });
    DwellRunning = true;  // counts only on Ip1
    ReadInterruptCauseIp2(true);
    EXPECT_EQ(IntrCauseIp2, 2);
    EXPECT_FALSE(IntrBySoftware);
    EXPECT_EQ(Ran(), (Strings{"1SR4", "1SR5", "1SR6"}));
}

}  // namespace
}  // namespace tolvex
