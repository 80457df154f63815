/*
 * Checks how single configuration lines end up in global records, and what text the writer makes
 * of such records. The fixture puts the defaults back before a test, so a test can change the
 * globals freely and then either feed lines to the reader or search the string from
 * FormatMachinePart. A line case pairs its input with a check on the records and, where a value is
 * refused, the complaint expected for it.
 */
#include <gtest/gtest.h>

#include "config/records/HwDetectFlags.h"
#include "comm/link/LinkState.h"
#include "config/ReadLines.h"
#include "config/records/CycleToolCheckSettings.h"
#include "config/records/PlcRecord.h"
#include "stats/StatsRecord.h"

namespace tolvex {
namespace {

class AfterEndKeys : public ::testing::Test {
protected:
    void SetUp() override { test::ResetToDefaults(dir.Path()); }
    // The identity test sets this global to true, so it is cleared here before the next test
    // starts.
    void TearDown() override { IpolIdOk = false; }
    test::TempProgDir dir;
};

TEST_F(AfterEndKeys, ReaderRulesOnSingleLines) {
    const TRTolvUsrPanel& idle = Glob.UsrPanelIdle;
    // Some cases show limits, not plain storage: 300 for ykc33microz comes out as 300 - 256 = 44,
    // 25 run lines become 10, and 9 buttons become 6. The refused ProbeSmpCnt=2.5 leaves the
    // record at 60.
    const test::LineCase cases[] = {
        {"PLCCFG=Plc\\Milling.pcfg\r\n", [] { return RPlc.PlcCfgName == "Plc\\Milling.pcfg"; }},
        {" ykc33microz=300\r\nYkc33DirA=TRUE\r\n",
         [] { return Glob.Ykc33[2].MicroStep == 44 && Glob.Ykc33[3].Dir == 1; }},
        {"SpinSmpCnt=5\r\nProbeSmpCnt=2.5\r\n",
         [] { return Rstatistic.SpinSmpCnt == 5 && Rstatistic.ProbeSmpCnt == 60; }, "řádek 2: ProbeSmpCnt=2.5 (není celé číslo)"},
        {"UnitID=ab12 x\r\nUnitVer=v7\r\n", [] { return Glob.UnitID == "AB12" && Glob.UnitVer == "V7"; }},
        {"DetectYSN2=TRUE\r\nDetectYKC21=no\r\n",
         [] { return HwDetectFlags.DetectYSN2 == 1 && HwDetectFlags.DetectYKC21 == 1; }, "řádek 2: DetectYKC21=no (není TRUE ani FALSE)"},
        // Button lines before their panel's line count are not taken.
        {"IdleLine1BtnCount=2\r\nIdleLine1Btn1Capt=Olej\r\nUsrIdleLines=1\r\nIdleLine1Btn2Capt=Vzduch Ven\r\n",
         [&idle] {
             return idle.Lines == 1 && idle.BtnCount[1] == 0 && idle.Btn[1][1].Capt.empty() &&
                    idle.Btn[1][2].Capt == "Vzduch Ven";
         }},
        {"UsrIdleLines=2\r\nIdleLine3BtnCount=4\r\nIdleLine2Btn6Func=9\r\nIdleLine2Btn7Func=9\r\n",
         [&idle] { return idle.BtnCount[3] == 0 && idle.Btn[2][6].Func == 9; }},
        {"UsrRunLines=25\r\nRunLine10BtnCount=9\r\n",
         [] { return Glob.UsrPanelRun.Lines == 10 && Glob.UsrPanelRun.BtnCount[10] == 6; }},
        {"", [&idle] { return idle.Lines == 0; }},
        {"CycleTCheckErr=-1\r\nCycleTCheckVal=-0.5\r\n",
         [] {
             // The two keys differ in range: -1 is refused for the first, which stays at 0.05,
             // while the second takes a negative number.
             return CycleToolCheckSettings.CycleTCheckErr == 0.05L && CycleToolCheckSettings.CycleTCheckVal == -0.5L;
         }, "řádek 1: CycleTCheckErr=-1 (číslo mimo rozsah)"},
    };
    for (const auto& c : cases) test::ReadLineCase(dir, c);
}

TEST_F(AfterEndKeys, PanelsWriteOnlyTheirLinesAndButtons) {
    TRTolvUsrPanel& p = Glob.UsrPanelRun;
    p.Lines = 1;
    p.BtnCount[1] = 1;
    p.BtnCount[2] = 3;
    p.Btn[1][1] = {"Start Vřetene", "spin.png", 4, "S1000"};
    p.Btn[1][2].Capt = "nevidím";
    const std::string text = FormatMachinePart();
    // The match runs on to the next section header, so an extra key after the first button would
    // break it.
    EXPECT_NE(text.find("[TolvUsrPanelRun]\r\n  UsrRunLines=1\r\n  RunLine1BtnCount=1\r\n"
                        "  RunLine1Btn1Capt=Start Vřetene\r\n  RunLine1Btn1Ico=spin.png\r\n  RunLine1Btn1Func=4\r\n"
                        "  RunLine1Btn1Value=S1000\r\n\r\n[CycleToolCheck]"),
              std::string::npos);
}

TEST_F(AfterEndKeys, UnitIdentityWrittenIsTheConnectedOneOnlyOnceAccepted) {
    Glob.UnitID = "11112222";
    Glob.UnitVer = "V1";
    Glob.ControllerId = "33334444";
    Glob.ControllerVer = "V2";
    EXPECT_NE(FormatMachinePart().find("  UnitVer=V1\r\n  UnitID=11112222\r\n"), std::string::npos);
    // Nothing but this flag changes between the two calls, so it alone switches the written pair
    // to the controller's.
    IpolIdOk = true;
    EXPECT_NE(FormatMachinePart().find("  UnitVer=V2\r\n  UnitID=33334444\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tolvex
