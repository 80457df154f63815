/*
 * Checks how the unit addresses in a machine's configuration file are rewritten from HwList. A
 * test fills the list directly or through QueryHwList, lets WriteHwAddressesToCfg work on a
 * temporary file and compares the text. An address key whose unit is not listed becomes N, and the
 * other text must survive exactly.
 */
#include <gtest/gtest.h>

#include "base/Operator.h"
#include "comm/units/HwCfgAddresses.h"
#include "comm/units/HwList.h"
#include "comm/HwLink.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

// Mixes CRLF with a lone LF, spaces with a tab, and has no line end after the last line, so any
// normalising shows up. The Baud comment and LanNameIP contain Ip without being address keys.
const char kCfg[] =
    "poznamka\r\n"
    "[COM]\r\n"
    "  IpAdr=0\r\n"
    "  CntAdr=0\r\n"
    "  Ip2Adr=2\n"
    "\tIp3Adr=3\r\n"
    "  DIo1Adr=4\r\n"
    "  AIo2Adr=6\r\n"
    "  IndepZHgtAdr=8\r\n"
    "  Baud=115200 ; Ip keeps\r\n"
    "  LanNameIP=127.0.0.1\r\n"
    "ENDMACHINE";

class HwCfgAddresses : public test::HwLinkTest {};

TEST_F(HwCfgAddresses, KeysTakeTheAddressesFoundAndOtherLinesStayByteForByte) {
    for (RDetectHWItem& e : HwList) e = RDetectHWItem{};
    // Only 0, 4 and 6 are listed. The keys holding those addresses keep them, while 2, 3 and 8
    // turn into N.
    HwList[0] = {'0', "Ip171", 0};
    HwList[4] = {'4', "Io24", 6};
    HwList[6] = {'6', "Ana27", 10};
    link.dir.Write("M.cfg", kCfg);
    WriteHwAddressesToCfg(link.dir.File("M.cfg"));
    EXPECT_EQ(link.dir.Read("M.cfg"),
              "poznamka\r\n"
              "[COM]\r\n"
              "  IpAdr=0\r\n"
              "  CntAdr=0\r\n"
              "  Ip2Adr=N\n"
              "  Ip3Adr=N\r\n"
              "  DIo1Adr=4\r\n"
              "  AIo2Adr=6\r\n"
              "  IndepZHgtAdr=N\r\n"
              "  Baud=115200 ; Ip keeps\r\n"
              "  LanNameIP=127.0.0.1\r\n"
              "ENDMACHINE");
    EXPECT_EQ(link.dir.Read("M.bak"), kCfg);
    EXPECT_FALSE(link.dir.Exists("M.tmp"));
    // The record in memory is not changed.
    EXPECT_EQ(Glob.IpAdr, '0');
}

TEST_F(HwCfgAddresses, AMainUnitThatDidNotAnswerOverTcpKeepsItsAddress) {
    link.dir.Write("M.cfg", kCfg);
    Glob.Ip2Adr = '2';
    sim::PlugUnit(link.sim, '2', "YKC Ip21 v1.0");
    // Only the main unit's answer is lost; the unit at 2 still answers. IpAdr and CntAdr must
    // nevertheless stay 0 in the file.
    link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0?"});
    QueryHwList();
    WriteHwAddressesToCfg(link.dir.File("M.cfg"));
    const std::string text = link.dir.Read("M.cfg");
    EXPECT_NE(text.find("  IpAdr=0\r\n  CntAdr=0\r\n  Ip2Adr=2\n"), std::string::npos) << text;
}

TEST_F(HwCfgAddresses, AFileThatCannotBeReadIsLoggedAndShown) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, {}, "TTolvMsgDialog");
    WriteHwAddressesToCfg(link.dir.File("Missing.cfg"));
    bool logged = false;
    // Compares only the start of the log line, since the error code after it depends on the
    // system.
    for (const std::string& line : SysLines())
        logged |= line.rfind("Err:Write HW List to CFG FAILED (" + link.dir.File("Missing.cfg") + ") ErCode:", 0) == 0;
    EXPECT_TRUE(logged);
    EXPECT_TRUE(op.Done());
    EXPECT_FALSE(link.dir.Exists("Missing.cfg"));
}

}  // namespace
}  // namespace tolvex
