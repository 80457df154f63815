#include <gtest/gtest.h>

#include "base/StartVars.h"
#include "comm/units/HwList.h"
#include "comm/units/HwListFile.h"
#include "comm/HwLink.h"
#include "unitsim/UnitSim.h"

namespace tolvex {
namespace {

using sim::Fault;

class HwListQuery : public test::HwLinkTest {};

TEST_F(HwListQuery, EveryFittedRoleIsAskedInOrderAndEntered) {
    Glob.Ip2Adr = '2';
    Glob.DIo1Adr = '4';
    Glob.AIo2Adr = '6';
    Glob.FrekvAdr = '9';  // fitted in the file, but nothing answers there
    sim::PlugUnit(link.sim, '2', "YKC Ip21 v1.0");
    sim::PlugUnit(link.sim, '4', "Io24 v1.3");
    sim::PlugUnit(link.sim, '6', "Ana27 v2.0");
    link.sim.ClearLog();
    QueryHwList();
    EXPECT_TRUE(Logged("Sys:Init HwList"));
    EXPECT_EQ(link.sim.Received(), (std::vector<std::string>{"!0?", "!2?", "!9?", "!4?", "!6?"}));
    struct Expect {
        int entry;
        char address;
        const char* identity;
        int type;
    };
    const Expect expected[] = {
        {0, '0', "YKC Ip171 x19 v2.1", 0}, {2, '2', "YKC Ip21 v1.0", 1}, {4, '4', "Io24 v1.3", 6},
        {6, '6', "Ana27 v2.0", 10},        {9, 'N', "", 255},            {10, 'N', "", 255},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.entry);
        EXPECT_EQ(HwList[e.entry].address, e.address);
        EXPECT_EQ(HwList[e.entry].identity, e.identity);
        EXPECT_EQ(HwList[e.entry].type, e.type);
    }
    EXPECT_EQ(FindHwEntryByRole(6), 4);
    EXPECT_EQ(FindHwEntryByRole(3), 10);
    // The query is no command: it is not counted.
    EXPECT_EQ(ComStats.CmdCnt, 0);
}

TEST_F(HwListQuery, AnEchoALetterAndSilenceLeaveTheEntryAsItWas) {
    HwList[3] = {'3', "kept", 1};
    link.sim.Inject(Fault{Fault::Raw, 0, "!3?", "3?"});
    link.sim.Edit([](sim::UnitSim& s) { s.AddUnit('3'); });
    QueryHwUnit('3', 2);
    EXPECT_EQ(HwList[3].identity, "kept");
    link.sim.ClearLog();
    QueryHwUnit('A', 2);
    EXPECT_TRUE(link.sim.Received().empty());
    sim::UnplugUnit(link.sim, '3');
    QueryHwUnit('3', 2);
    EXPECT_EQ(HwList[3].identity, "kept");
    EXPECT_EQ(HwList[3].type, 1);
}

// With checksums on, the units the connection switched into checksum mode
// are asked in it and tell who they are; an analog unit, never switched, is
// asked plainly.
TEST_F(HwListQuery, UnitsInChecksumModeTellTheirIdentity) {
    Glob.CheckSum = 1;
    Glob.DIo1Adr = '4';
    Glob.AIo1Adr = '6';
    sim::PlugUnit(link.sim, '4', "Io24 v1.3");
    sim::PlugUnit(link.sim, '6', "Ana27 v2.0");
    link.sim.SetChecksum('0', true);
    link.sim.SetChecksum('4', true);
    link.sim.ClearLog();
    QueryHwList();
    const auto summed = [](const std::string& line) { return line + "," + sim::SimChecksum(line + ","); };
    EXPECT_EQ(link.sim.Received(), (std::vector<std::string>{summed("!0?"), summed("!4?"), "!6?"}));
    EXPECT_EQ(HwList[0].identity, "YKC Ip171 x19 v2.1");
    EXPECT_EQ(HwList[4].identity, "Io24 v1.3");
    EXPECT_EQ(HwList[6].identity, "Ana27 v2.0");
}

// A unit that answers, but with no identity (an error status, a damaged
// line), is there: it keeps its address in the configuration and the
// identity the list had for it from the last run.
TEST_F(HwListQuery, AUnitWhoseAnswerTellsNothingKeepsItsPlace) {
    Glob.DIo1Adr = '4';
    Glob.DIo2Adr = '5';
    sim::PlugUnit(link.sim, '4', "Io24 v1.3");
    sim::PlugUnit(link.sim, '5', "Io24 v2.0");
    HwList[4] = {'4', "Io24 v1.3", 6};
    HwList[5] = RDetectHWItem{};
    link.sim.Inject(Fault{Fault::Raw, 0, "2,5E", "4?"});
    link.sim.Inject(Fault{Fault::Raw, 0, "1", "5?"});
    link.dir.Write("Int/.keep", "");
    link.dir.Write("Machine.cfg", "  IpAdr=0\r\n  DIo1Adr=4\r\n  DIo2Adr=5\r\n");
    StartVars.CfgPath = link.dir.Path();
    StartVars.CfgName = "Machine.cfg";
    InstallHw();
    StartVars = TStartVars{};
    EXPECT_EQ(link.sim.Injected().size(), 2u);
    EXPECT_EQ(HwList[4].address, '4');
    EXPECT_EQ(HwList[4].identity, "Io24 v1.3");
    EXPECT_EQ(HwList[4].type, 6);
    EXPECT_EQ(HwList[5].address, '5');
    EXPECT_EQ(HwList[5].identity, "") << "nothing known of it";
    EXPECT_EQ(HwList[5].type, 7);
    EXPECT_EQ(link.dir.Read("Machine.cfg"), "  IpAdr=0\r\n  DIo1Adr=4\r\n  DIo2Adr=5\r\n");

    // Asked alone, it keeps what the list has.
    link.sim.Inject(Fault{Fault::Raw, 0, "2,5E", "4?"});
    QueryHwUnit('4', 6);
    EXPECT_EQ(HwList[4].identity, "Io24 v1.3");
}

TEST_F(HwListQuery, InstallWritesTheListAndTheAddressesOfTheConfigurationInUse) {
    Glob.DIo1Adr = '4';
    link.dir.Write("Int/.keep", "");
    link.dir.Write("Machine.cfg", "  IpAdr=0\r\n  DIo1Adr=4\r\n  Baud=115200\r\n");
    StartVars.CfgPath = link.dir.Path();
    StartVars.CfgName = "Machine.cfg";
    InstallHw();
    StartVars = TStartVars{};
    EXPECT_TRUE(Logged("Sys:Write HW List"));
    EXPECT_TRUE(link.dir.Exists("Int/HwList-10000001"));
    // The DIO unit did not answer: it is switched off in the file.
    EXPECT_EQ(link.dir.Read("Machine.cfg"), "  IpAdr=0\r\n  DIo1Adr=N\r\n  Baud=115200\r\n");
}

}  // namespace
}  // namespace tolvex
