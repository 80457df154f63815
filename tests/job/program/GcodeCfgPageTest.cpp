#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/MessageBox.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeCfgPage.h"
#include "lang/NamedTexts.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "support/ShippedData.h"
#include "config/ConfigFile.h"
#include "config/DefaultRecord.h"

namespace tolvex {
namespace {

TEST(GcodeCfgPage, ShowsTheRecord) {
    GcodeCfg = RGcodeCfg{};
    GcodeCfg.NasobitelSouradnic = 25.4L;
    GcodeCfg.NasobitelProdlev = 0.001L;
    GcodeCfg.OfukOff = "M9";
    GcodeCfg.KontrolaPoVymene = false;
    GcodeCfgPage page;
    GcodeCfgToEdit(page);
    EXPECT_EQ(page.EditGCCoordMul, "25.4");
    EXPECT_EQ(page.EditGCFeedMul, "1");
    EXPECT_EQ(page.EditGCRpmMul, "1");
    EXPECT_EQ(page.EditGCDwellMul, "0.001");
    EXPECT_EQ(page.EditGCLaserOn, "M70");
    EXPECT_EQ(page.EditGCLaserOff, "M71");
    EXPECT_EQ(page.EditGCAirblowOn, "M13");
    EXPECT_EQ(page.EditGCAirblowOff, "M9");
    EXPECT_EQ(page.EditGCExt, "*.nc");
    EXPECT_FALSE(page.ChBoxGCCheckFirstMove);
}

// The strict test operator fails any test in which a refused number shows a message.
TEST(GcodeCfgPage, TakesOnlyValidMultipliersNotBelowZero) {
    struct Case {
        const char* text;
        long double expected;  // from a previous value of 3
    };
    const std::vector<Case> cases = {
        {"2,5", 2.5L}, {"25.4", 25.4L}, {"1/60", 1.0L / 60}, {"-1", 3}, {"abc", 3}, {"", 3}, {"2 mm", 2},
    };
    for (const auto& c : cases) {
        GcodeCfg = RGcodeCfg{};
        GcodeCfg.NasobitelRychlosti = 3;
        GcodeCfgPage page;
        GcodeCfgToEdit(page);
        page.EditGCFeedMul = c.text;
        EditToGcodeCfg(page);
        EXPECT_EQ(GcodeCfg.NasobitelRychlosti, c.expected) << c.text;
    }
}

// A multiplier of 0 would load every coordinate (feed, speed, dwell) of a
// program as 0: each is refused with a message naming it and the value
// kept, and the rest of the page is taken.
TEST(GcodeCfgPage, AMultiplierOfZeroIsRefusedWithAMessage) {
    GcodeCfg = RGcodeCfg{};
    GcodeCfg.NasobitelSouradnic = 25.4L;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    for (int i = 0; i < 4; ++i) op.Then(1, {}, "TTolvMsgDialog");
    GcodeCfgPage page;
    GcodeCfgToEdit(page);
    page.EditGCCoordMul = "0";
    page.EditGCFeedMul = "0,000";
    page.EditGCRpmMul = "2*0";
    page.EditGCDwellMul = "0.0";
    page.EditGCLaserOn = "M7";
    EditToGcodeCfg(page);
    const std::string head = "Násobitel nesmí být 0, platí: ";
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"),
              (std::vector<std::string>{head + "NasobitelSouradnic='25.4'", head + "NasobitelRychlosti='1'",
                                        head + "NasobitelOtacek='1'", head + "NasobitelProdlev='1'"}));
    EXPECT_EQ(GcodeCfg.NasobitelSouradnic, 25.4L);
    EXPECT_EQ(GcodeCfg.NasobitelRychlosti, 1);
    EXPECT_EQ(GcodeCfg.NasobitelOtacek, 1);
    EXPECT_EQ(GcodeCfg.NasobitelProdlev, 1);
    EXPECT_EQ(GcodeCfg.LaserOn, "M7");
    EXPECT_TRUE(op.Done());
    GcodeCfg = RGcodeCfg{};
}

// A coordinate multiplier below one step of the machine (the shipped one
// makes 80 steps a millimetre on X, Y and Z) takes a program's unit moves
// below a step: a program of fine moves would load as a point. Refused with
// the smallest one the machine takes, the value kept; the other
// multipliers know no steps.
TEST(GcodeCfgPage, ACoordinateMultiplierBelowOneStepIsRefusedWithTheSmallestOne) {
    test::TempProgDir dir;
    dir.Write("Default.cfg", test::ShippedFile("Default.cfg"));
    dir.Write("Img/dezazaverazir.ysf", test::ShippedFile("Img/dezazaverazir.ysf"));
    dir.Write("Logs/.keep", "");
    test::ResetToDefaults(dir.Path());
    FileToParam(dir.File("Default.cfg"));
    test::QuietLog();
    ASSERT_EQ(Glob.SpeedScaleIp1, 80) << "the shipped machine's steps";
    const struct {
        const char* text;
        long double expected;  // from 25.4
        bool told;
    } cases[] = {
        {"0.000000001", 25.4L, true}, {"0.01", 25.4L, true}, {"0.0125", 0.0125L, false}, {"0.5", 0.5L, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        test::ScriptedOperator op;
        OperatorScope scope(op);
        if (c.told) op.Then(1, {}, "TTolvMsgDialog");
        GcodeCfg = RGcodeCfg{};
        GcodeCfg.NasobitelSouradnic = 25.4L;
        GcodeCfgPage page;
        GcodeCfgToEdit(page);
        page.EditGCCoordMul = c.text;
        page.EditGCFeedMul = "0.000000001";
        EditToGcodeCfg(page);
        EXPECT_EQ(GcodeCfg.NasobitelSouradnic, c.expected);
        EXPECT_EQ(GcodeCfg.NasobitelRychlosti, 0.000000001L);
        EXPECT_TRUE(op.Done());
        if (c.told) {
            EXPECT_EQ(op.TextsOf("TTolvMsgDialog"),
                      std::vector<std::string>{
                          "Násobitel souřadnic nesmí zmenšit pohyby pod jeden krok stroje, platí: "
                          "NasobitelSouradnic='25.4' (nejmenší je 0.0125)"});
        }
    }
    GcodeCfg = RGcodeCfg{};
}

TEST(GcodeCfgPage, TakesTheWordsAsTypedCutToAShortString) {
    GcodeCfg = RGcodeCfg{};
    GcodeCfgPage page;
    GcodeCfgToEdit(page);
    page.EditGCLaserOn = "";
    page.EditGCLaserOff = " M71 ";
    page.EditGCAirblowOn = "M7";
    page.EditGCAirblowOff = "M9";
    page.EditGCExt = std::string(300, 'x');
    page.ChBoxGCCheckFirstMove = false;
    EditToGcodeCfg(page);
    EXPECT_EQ(GcodeCfg.LaserOn, "");
    EXPECT_EQ(GcodeCfg.LaserOff, " M71 ");
    EXPECT_EQ(GcodeCfg.OfukOn, "M7");
    EXPECT_EQ(GcodeCfg.OfukOff, "M9");
    EXPECT_EQ(GcodeCfg.Extenze, std::string(255, 'x'));
    EXPECT_FALSE(GcodeCfg.KontrolaPoVymene);
    GcodeCfg = RGcodeCfg{};
}

// The page cuts a word at 255 characters, not bytes: 120 "ř" stay whole and
// survive the file.
TEST(GcodeCfgPage, CutsWordsByCharactersAndTheyComeBackFromTheFile) {
    test::TempProgDir dir;
    GcodeCfg = RGcodeCfg{};
    std::string r120, r300;
    for (int i = 0; i < 120; ++i) r120 += "ř";
    for (int i = 0; i < 300; ++i) r300 += "ř";
    GcodeCfgPage page;
    GcodeCfgToEdit(page);
    page.EditGCLaserOff = r120;
    page.EditGCExt = r300;
    EditToGcodeCfg(page);
    EXPECT_EQ(GcodeCfg.LaserOff, r120);
    EXPECT_EQ(GcodeCfg.Extenze, r300.substr(0, 255 * 2));
    const RGcodeCfg taken = GcodeCfg;
    ASSERT_TRUE(SaveGcodeCfg());
    GcodeCfg = RGcodeCfg{};
    ASSERT_TRUE(LoadGcodeCfg());
    EXPECT_EQ(GcodeCfg, taken);
    GcodeCfg = RGcodeCfg{};
}

// A word the file cannot hold would come back changed from the next load:
// the page refuses it with a message and the field keeps its value.
TEST(GcodeCfgPage, RefusesAWordTheFileCannotHoldWithAMessage) {
    test::TempProgDir dir;
    GcodeCfg = RGcodeCfg{};
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, {}, "TTolvMsgDialog").Then(1, {}, "TTolvMsgDialog");
    GcodeCfgPage page;
    GcodeCfgToEdit(page);
    page.EditGCLaserOn = "M7'0";
    page.EditGCExt = "*.nc\n*.tap";
    page.EditGCAirblowOn = "M8";
    EditToGcodeCfg(page);
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"),
              (std::vector<std::string>{
                  "Apostrof ani konec řádku nelze zapsat do Gcode.gcfg, ponechána původní hodnota: LaserOn",
                  "Apostrof ani konec řádku nelze zapsat do Gcode.gcfg, ponechána původní hodnota: Extenze"}));
    EXPECT_EQ(GcodeCfg.LaserOn, "M70");
    EXPECT_EQ(GcodeCfg.Extenze, "*.nc");
    EXPECT_EQ(GcodeCfg.OfukOn, "M8");
    GcodeCfg = RGcodeCfg{};
}

}  // namespace
}  // namespace tolvex
