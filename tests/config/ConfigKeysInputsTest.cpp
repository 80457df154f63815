/*
 * Checks the configuration keys for machine inputs, spindles and the hand wheel in both
 * directions. Numbered input keys are packed by the reader into bit masks plus a table of names,
 * and the writer unpacks them into one line per input. The tests read lines into the global
 * records, look for written lines in the formatted text, or do both in a round trip. They share
 * those globals, so the fixture resets them before a test starts.
 */
#include <gtest/gtest.h>

#include "config/ReadLines.h"
#include "config/records/DioUnits.h"

namespace tolvex {
namespace {

class InputKeys : public ::testing::Test {
protected:
    void SetUp() override { test::ResetToDefaults(dir.Path()); }
    test::TempProgDir dir;
};

TEST_F(InputKeys, ReaderRulesOnSingleLines) {
    // The number in an input key is its bit: input 4 gives 0x10, and inputs 0 and 9 together give
    // 0x201. Input 16 lies past the sixteen bits and changes neither mask. InStartNum=262 comes
    // out as 262 - 256 = 6.
    const test::LineCase cases[] = {
        // Names keep their case and blanks (a saved name comes back as typed),
        // cut to 20 characters.
        {"Intr3=1,1,Limit X\r\n",
         [] {
             // The first field goes to the enable mask and the second to the level mask, both at
             // bit 3, which is 0x8.
             return Glob.IntrEnableMaskIp1 == 0x8 && Glob.InputLevelMaskIp1 == 0x8 && Glob.InputNamesIp1[3] == "Limit X";
         }},
        {"Intr15=0,1,Konec_dojezdu_osy_X_nahore\r\n",
         [] {
             // The fields are independent: a level of 1 is stored at bit 15 (0x8000) although the
             // input is not enabled.
             return Glob.IntrEnableMaskIp1 == 0 && Glob.InputLevelMaskIp1 == 0x8000 &&
                    Glob.InputNamesIp1[15] == "Konec_dojezdu_osy_X_";
         }},
        {"Intr16=1,1,X\r\nIntrCrit16=1\r\n", [] { return Glob.IntrEnableMaskIp1 == 0 && Glob.IntrCritMaskIp1 == 0; }},
        {"Intr2=1\r\n", [] { return Glob.IntrEnableMaskIp1 == 0x4 && Glob.InputNamesIp1[2].empty(); }},
        // Without IntrCrit keys a file leaves no input critical.
        {"Intr0=1,0,A\r\n", [] { return Glob.IntrCritMaskIp1 == 0 && Glob.IntrTestMaskIp1 == 0; }},
        {"IntrCrit4=1\r\nIntrTest0=1\r\nIntrTest9=1\r\n",
         [] { return Glob.IntrCritMaskIp1 == 0x10 && Glob.IntrTestMaskIp1 == 0x201; }},
        {"Ip2Intr1=1,1,Dvere\r\nIp3Crit5=1\r\nIp3Test2=1\r\n",
         [] {
             // The Ip2 and Ip3 prefixes pick the mask set. The last check makes sure that an Ip2
             // line does not leak into the first set.
             return Glob.IntrEnableMaskIp2 == 0x2 && Glob.InputNamesIp2[1] == "Dvere" && Glob.IntrCritMaskIp3 == 0x20 &&
                    Glob.IntrTestMaskIp3 == 0x4 && Glob.IntrEnableMaskIp1 == 0;
         }},
        {"IntrAproachDist=-1\r\nIntrRetractWcs=12,5\r\n",
         [] { return Glob.IntrAproachDist == 1 && Glob.IntrRetractWcs == 12.5L; }, "řádek 1: IntrAproachDist=-1 (číslo mimo rozsah)"},
        {"SpindleStartDwell=2.5\r\nSpindleStopDwell2=-1\r\n",
         [] { return Glob.RVreteno[0].SpindleStartDwell == 2 && Glob.RVreteno[1].SpindleStopDwell == 5; }, "řádek 2: SpindleStopDwell2=-1 (číslo mimo rozsah)"},
        {"InUsrPlcEvent3=7.9\r\nInUsrPlcNum16=-2\r\n",
         [] { return Glob.InUsrPlcEvent[3] == 7 && Glob.InUsrPlcNum[16] == 15; }, "řádek 2: InUsrPlcNum16=-2 (číslo mimo rozsah)"},
        {"InStartNum=262\r\nInputStart=true\r\n", [] { return Glob.InStartNum == 6 && Glob.InputStart == 1; }},
        {"MpgStepMul=0,25\r\nMaxOtacky3=24000\r\nLaserAutoStart2=TRUE\r\n",
         [] {
             // Numbers at the end of these keys count from one and the arrays from zero, so
             // MaxOtacky3 lands in element 2 and LaserAutoStart2 in element 1. A decimal comma
             // reads like a point: 0,25 is 0.25.
             return Glob.MpgStepMul == 0.25L && Glob.RVreteno[2].MaxOtacky == 24000 && Glob.Laser[1].AutoStart == 1 &&
                    Glob.Laser[0].AutoStart == 0;
         }},
    };
    for (const auto& c : cases) test::ReadLineCase(dir, c);
}

TEST_F(InputKeys, DefaultsBeforeAnyFile) {
    // 7 is 0x1 + 0x2 + 0x4, so inputs 0 to 2 are critical until a file is read. 0xFFFF below has
    // all sixteen test bits set.
    EXPECT_EQ(Glob.IntrCritMaskIp1, 7);
    EXPECT_EQ(Glob.IntrCritMaskIp2, 0);
    EXPECT_EQ(Glob.IntrTestMaskIp3, 0xFFFF);
    EXPECT_EQ(Glob.InputNamesIp2[4], "Ip2Intr4");
    EXPECT_EQ(Glob.InUsrPlcNum[16], 15);
    EXPECT_EQ(Glob.InUsrPlcEvent[1], 1);
}

TEST_F(InputKeys, WriterFormsOfBitsNamesAndHandWheelReals) {
    Glob.IntrEnableMaskIp1 = 0x8;
    Glob.InputLevelMaskIp1 = 0x0;
    Glob.InputNamesIp1[3] = "LIMIT";
    Glob.IntrCritMaskIp2 = 0x2;
    // A whole number is chosen on purpose: the writer must still give it a decimal part, 5.0.
    Glob.MpgStepMul = 5;
    Glob.MpgAcc = 0.125L;
    const std::string text = FormatMachinePart();
    // The lines are searched one by one, so this loop says nothing about their order. The check
    // after it joins four keys in one string and does fix their order.
    for (const char* line :
         {"  Intr3=1,0,LIMIT\r\n", "  Intr4=0,0,Intr4\r\n", "  IntrCrit2=1\r\n", "  Ip2Crit1=1\r\n", "  Ip2Crit0=0\r\n",
          "  MpgStepMul=5.0\r\n", "  MpgAcc=0.125\r\n", "  InUsrPlcEvent16=1\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // The four keys of a user button stand together.
    EXPECT_NE(text.find("  InputUsrPlc2=FALSE\r\n  InUsrPlcNum2=1\r\n  InUsrPlcAdr2=0\r\n  InUsrPlcEvent2=1\r\n"),
              std::string::npos);
}

// A configuration saved and read again gives every input name back as it
// was: its case, its blanks and its Czech letters.
TEST_F(InputKeys, InputNamesSurviveASaveAsTyped) {
    // This name is spelled like a key, which the reader must not confuse with the key in front of
    // the equals sign.
    Glob.InputNamesIp1[0] = "Intr0";
    Glob.InputNamesIp1[3] = "Limit X";
    Glob.InputNamesIp2[7] = "Dveře zadní";
    DioUnits[2].Names[5] = "Tlak vzduchu ok";
    // The text has to be taken before the reset, since the writer formats whatever the globals
    // hold at that moment.
    const std::string text = FormatMachinePart();
    // Without this reset the names set above would still be in memory, and the checks would pass
    // even if the reader stored nothing.
    test::ResetToDefaults(dir.Path());
    FileToParam(test::WriteCfg(dir, text));
    test::QuietLog();
    EXPECT_EQ(Glob.InputNamesIp1[0], "Intr0");
    EXPECT_EQ(Glob.InputNamesIp1[3], "Limit X");
    EXPECT_EQ(Glob.InputNamesIp2[7], "Dveře zadní");
    EXPECT_EQ(DioUnits[2].Names[5], "Tlak vzduchu ok");
}

}  // namespace
}  // namespace tolvex
