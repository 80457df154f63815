/*
 * Checks the axis and mechanics keys, above all the values that are worked out from others after a
 * read. Step counts give a speed scale and a minimum feed, and input numbers with polarities give
 * bit masks, so a changed key can show up in a field it does not name. Further tests take one
 * length through a save and a read, and pin the defaults where the interpolators differ. The
 * fixture resets the shared globals before a test.
 */
#include <gtest/gtest.h>

#include "config/ReadLines.h"
#include "base/runstate/AxisARun.h"

namespace tolvex {
namespace {

class MechanicsKeys : public ::testing::Test {
protected:
    void SetUp() override { test::ResetToDefaults(dir.Path()); }
    test::TempProgDir dir;
};

TEST_F(MechanicsKeys, ReaderRulesAndDerivedValues) {
    // Minimum feed is a pulse rate divided by the speed scale. At KrNaMmZ=40 it is 10 / 40 = 0.25,
    // and with MinPulsu=100 at the scale of 80 it is 100 / 80 = 1.25. LimitZ=80 is refused and
    // leaves -50, yet LimitZ2 takes the same number.
    const test::LineCase cases[] = {
        {"KrNaMmZ=40\r\n", [] { return Glob.SpeedScaleIp1 == 40 && Glob.MinFeedIp1 == 10.0L / 40; }},
        // A is not part of the main interpolator's scale.
        {"KrNaStupen=2\r\nMinPulsu=100\r\n", [] { return Glob.SpeedScaleIp1 == 80 && Glob.MinFeedIp1 == 1.25L; }},
        {"KrNaMmA2=20\r\n", [] { return Glob.SpeedScaleIp2 == 20 && Glob.StepsPerMmIp2[3] == 20; }},
        {"LimitZ=-80\r\n", [] { return Glob.Limit[0][2] == -80; }},
        {"LimitZ=80\r\n", [] { return Glob.Limit[0][2] == -50; }, "řádek 1: LimitZ=80 (číslo mimo rozsah)"},
        {"LimitZ2=80\r\n", [] { return Glob.Limit[1][2] == 80; }},
        {"AxisAType=2\r\n", [] { return AxisARun.Slaved == 1; }},
        {"AxisAType=7\r\n", [] { return AxisARun.Slaved == 0; }},
        {"AxisAAcc=1500.9\r\n", [] { return Glob.AxisAAcc == 1500; }},
        {"IndepZCalRetract=12.5\r\n", [] { return Glob.IndepZCalRetract == 15; }, "řádek 1: IndepZCalRetract=12.5 (není celé číslo)"},
        {"IndepZInPeriod=12.5\r\nDelay3=8\r\n", [] { return Glob.IndepZInPeriod == 12 && Glob.Delay[2] == 8; }},
        {"ExtruderPullForwardDist=3.5\r\nIndepZStartPulse=4\r\n",
         [] { return Glob.ExtruderPullForwardDist == 3.5L && Glob.IndepZStartPulse == 4; }},
        {"UseReferA=TRUE\r\nRefOrigA2=FALSE\r\nVrefA3=7\r\n",
         [] {
             // A key without a number means the first interpolator, and 2 and 3 mean the next
             // ones, so VrefA3 is Vref[2][3]. The last check shows that RefOrigA2 leaves the first
             // one alone.
             return Glob.UseRefer[0][3] == 1 && Glob.RefOrig[1][3] == 0 && Glob.Vref[2][3] == 7 &&
                    Glob.RefOrig[0][3] == 1;
         }},
        {"KompenzaceZkoseniXY_mm/m=-0.2\r\n", [] { return Glob.KompenzaceZkoseniXY == -0.2L; }},
        // Up 1, down 2, OK 0, reference 0 by default.
        {"", [] { return Glob.IndepZIntrEnableMask == 0x7 && Glob.IndepZInputLevelMask == 0; }},
        {"IndepZInUpNum=20\r\nIndepZInDnPol=1\r\nIndepZInOkNum=5\r\nIndepZInRefNum=5\r\nIndepZInCalNum=9\r\n",
         [] { return Glob.IndepZIntrEnableMask == 0x24 && Glob.IndepZInputLevelMask == 0x4; }},
    };
    // The last case adds up to 0x24: OK and reference share input 5 (0x20) and down stays on input
    // 2 (0x4). Numbers 20 and 9 add no bit.
    for (const auto& c : cases) test::ReadLineCase(dir, c);
}

// The extruder's forward length, which the executor uses and the dialog
// edits, survives a save: written in its section and read back.
TEST_F(MechanicsKeys, TheExtrudersForwardLengthSurvivesASave) {
    Glob.ExtruderPullForwardDist = 3.5L;
    const std::string text = FormatMachinePart();
    const size_t section = text.find("[AXISA]");
    const size_t line = text.find("  ExtruderPullForwardDist=3.5\r\n");
    ASSERT_NE(line, std::string::npos);
    // If the section header is not found, section is npos, the largest size_t, and this check
    // fails as well.
    EXPECT_LT(section, line);
    // The first blank line after the header ends the section, so the key must come before it.
    EXPECT_LT(line, text.find("\r\n\r\n", section));
    // Clears the 3.5 from memory, so the final check can only be met by the value read from the
    // text.
    test::ResetToDefaults(dir.Path());
    FileToParam(test::WriteCfg(dir, text));
    test::QuietLog();
    EXPECT_EQ(Glob.ExtruderPullForwardDist, 3.5L);
}

// Index 0 is the first interpolator in the two-dimensional arrays. Copying its defaults to the
// others would break these checks, for example the Y limit of 180 against 0.
TEST_F(MechanicsKeys, DefaultsOfTheAuxiliaryInterpolatorsDiffer) {
    EXPECT_EQ(Glob.AxisMaxSpeedIp1[3], 10);
    EXPECT_EQ(Glob.AxisMaxSpeedIp2[3], 20);
    EXPECT_EQ(Glob.Vref[0][3], 5);
    EXPECT_EQ(Glob.Vref[1][3], 10);
    EXPECT_EQ(Glob.UseRefer[0][0], 1);
    EXPECT_EQ(Glob.UseRefer[1][0], 0);
    EXPECT_EQ(Glob.Limit[0][1], 180);
    EXPECT_EQ(Glob.Limit[2][1], 0);
    EXPECT_EQ(Glob.MaxPathError, 0.01L);
}

}  // namespace
}  // namespace tolvex
