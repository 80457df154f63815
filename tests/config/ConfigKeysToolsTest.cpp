/*
 * Checks the keys for tool positions, sensors, probing, work offsets and tool lists. Most tests
 * feed lines to the reader and compare the records, and the last one looks at the writer's text.
 * Some keys depend on a line read earlier in the same file, so the order of lines within a case is
 * part of what is tested. The fixture resets the shared globals before a test and puts the HPGL
 * import settings back after it.
 */
#include <gtest/gtest.h>

#include "config/ReadLines.h"
#include "config/records/HpglImportSettings.h"

namespace tolvex {
namespace {

// The HPGL import settings have no defaults of their own in the file's
// initialisers: what a test reads into them stays for the tests after it.
class ToolKeys : public ::testing::Test {
protected:
    void SetUp() override { test::ResetToDefaults(dir.Path()); }
    void TearDown() override { HpglImportSettings = savedHpgl_; }
    test::TempProgDir dir;

private:
    // Copied while the fixture is constructed, which is before SetUp and the test body run.
    // GoogleTest builds a new fixture per test, so TearDown restores what held just before that
    // test.
    THpglImportSettings savedHpgl_ = HpglImportSettings;
};

TEST_F(ToolKeys, ReaderRulesOnSingleLines) {
    const auto& t = Glob.RVymenaNastroje;
    // The first two cases hold the same lines in a different order. Z=5 and X=-3 are taken once
    // AutomatickaVymena=TRUE has been read, and stay 0 when it comes after them.
    const test::LineCase cases[] = {
        {"AutomatickaVymena=TRUE\r\nPosTool1Z=5\r\nPosTool1X=-3\r\n",
         [&t] { return t.PosTool[1].Z == 5 && t.PosTool[1].X == -3; }},
        {"PosTool1Z=5\r\nPosTool1X=-3\r\nAutomatickaVymena=TRUE\r\n",
         [&t] { return t.PosTool[1].Z == 0 && t.PosTool[1].X == 0; }},
        {"PosTool64A=12\r\nPosTool65X=7\r\nPosTool64Z=-2\r\n",
         [&t] { return t.PosTool[64].A == 12 && t.PosTool[64].Z == -2; }},
        {"PevnySensStartZ=3\r\nAutomatickaVymena=TRUE\r\nPevnySensStartY=-4\r\n",
         [] { return Glob.RSens[SensFixed].Start.Z == 0 && Glob.RSens[SensFixed].Start.Y == -4; }},
        // A position that is no number was damaged in the file: told, never a silent 0.
        {"AutomatickaVymena=TRUE\r\nPosTool5X=12,5x\r\nPosTool5Y=-4\r\n",
         [&t] { return t.PosTool[5].X == 0 && t.PosTool[5].Y == -4; }, "řádek 2: PosTool5X=12,5x (není číslo)"},
        {"PevnySensStartZ=\r\nPevnySensStartX=30\r\n",
         [] { return Glob.RSens[SensFixed].Start.Z == 0 && Glob.RSens[SensFixed].Start.X == 30; },
         "řádek 1: PevnySensStartZ= (chybí hodnota)"},
        {"PohybSensStartA=-90\r\nPohybSensStartZ=1\r\n",
         [] { return Glob.RSens[SensMovable].Start.A == -90 && Glob.RSens[SensMovable].Start.Z == 0; }, "řádek 2: PohybSensStartZ=1 (číslo mimo rozsah)"},
        {"PevnySensTryCnt=2.5\r\nPevnySensMeaCnt=-1\r\n",
         [] { return Glob.RSens[SensFixed].TryCnt == 2 && Glob.RSens[SensFixed].MeaCnt == 1; }, "řádek 2: PevnySensMeaCnt=-1 (číslo mimo rozsah)"},
        {"Probing3FirstPoint2=10.5;-3;0;90\r\n",
         [] {
             // Point numbers in keys start at one, so FirstPoint2 is element 1. The probing number
             // itself is used as it stands, and the four fields are X, Y, Z and A.
             const AxisPos4& p = Glob.Probing[3].FirstPoint[1];
             return p.X == 10.5L && p.Y == -3 && p.Z == 0 && p.A == 90;
         }},
        {"Probing1SecondPoint4=1;x;3\r\n",
         [] {
             // A field that does not read keeps its 0 without ending the line: the 3 after it
             // still reaches Z. A has no field here and stays 0.
             const AxisPos4& p = Glob.Probing[1].SecondPoint[3];
             return p.X == 1 && p.Y == 0 && p.Z == 3 && p.A == 0;
         }, "řádek 1: Probing1SecondPoint4=1;x;3 (není číslo)"},
        {"Probing2Origin=-2.7\r\nProbing4FirstAxis=3.9\r\nProbing4MeaA=TRUE\r\n",
         [] { return Glob.Probing[2].Origin == 254 && Glob.Probing[4].FirstAxis == 3 && Glob.Probing[4].MeaA == 1; }},
        {"Probing1Origin=2\r\nProbing1Origin=l\r\nProbing1FirstAxis=1e30\r\n",
         [] { return Glob.Probing[1].Origin == 2 && Glob.Probing[1].FirstAxis == 0; },
         "řádek 2: Probing1Origin=l (klíč je zapsán už na řádku 1: Probing1Origin=2) a dalších 1"},
        {"RefBodG5513Note=Svěrák Levý\r\nrefbodg5513x=-7.5\r\n",
         [] { return Glob.RefBodG[13].Note == "Svěrák Levý" && Glob.RefBodG[13].Pos.X == -7.5L; }},
        {"RefBodG540A=45\r\nRefBodG5959Y=2\r\nRefBodG5459X=9\r\n",
         [] { return Glob.RefBodG[0].Pos.A == 45 && Glob.RefBodG[59].Pos.Y == 2 && Glob.RefBodG[59].Pos.X == 0; }},
        {"RefBodGlobZ=3\r\nRefBodLocZ=3\r\n", [] { return Glob.RefBodGlob.Z == 0 && Glob.RefBodLoc.Z == 3; }},
        {"PresetWear=0.05\r\nDefaultProdlevaVretene=2.5\r\n",
         [] { return Glob.PresetWear == 0.05L && Glob.DefaultProdlevaVretene == 2.5L; }},
        {"AtcTnumAdr=a0b1c2\r\nAtcWIndexAdr=7\r\n",
         [] { return Glob.AtcTnumAdr == "A0B1" && Glob.AtcWIndexAdr == "7"; }},
        {"CorrectionUsage=-1\r\nMaxToolPos=12\r\n", [] { return Glob.CorrectionUsage == 0 && Glob.MaxToolPos == 12; }, "řádek 1: CorrectionUsage=-1 (číslo mimo rozsah)"},
        {"InHpglX=40.2\r\nInHpglBottomLeft=TRUE\r\n",
         [] { return HpglImportSettings.InHpglX == 40.2L && HpglImportSettings.InHpglBottomLeft == 1; }},
    };
    // Two cases need working out. Origin=-2.7 is cut to -2 and stored as 256 - 2 = 254. A repeated
    // Probing1Origin keeps the first value, 2, and is reported as a duplicate, while the refused
    // 1e30 is only counted in the same message.
    for (const auto& c : cases) test::ReadLineCase(dir, c);
}

struct ToolListCase {
    const char* value;
    std::vector<int32_t> slots;  // slots 1.. as expected; the rest stay 0
};

TEST_F(ToolKeys, ToolListsFillSlotsInOrderAndStopAtSixtyFour) {
    std::string longList;
    // Six numbers more than the 64 slots, so the surplus has to be dropped.
    for (int n = 1; n <= 70; ++n) longList += std::to_string(n) + ",";
    std::vector<int32_t> first64;
    for (int n = 1; n <= 64; ++n) first64.push_back(n);
    // Comma, semicolon and blank all separate. An empty field takes no slot, so 3,5,,7 fills
    // three, but a lone minus takes one with 0. Fractions round to the nearest whole number, a
    // half to the even one: 1.6 gives 2 and -2.5 gives -2. The cases keep a pointer into longList,
    // which must not change from here on.
    const ToolListCase cases[] = {
        {"3,5,,7", {3, 5, 7}}, {"1.6;-2.5 4", {2, -2, 4}}, {"12", {12}}, {"-,8", {0, 8}}, {longList.c_str(), first64},
    };
    for (const auto& c : cases) {
        // The same list goes to both keys, since the magazine and the manual tools must follow the
        // same rules.
        test::ReadLinesFromDefaults(dir, std::string("ToolsInMag=") + c.value + "\r\nToolsMan=" + c.value + "\r\n");
        for (size_t i = 0; i < 64; ++i) {
            // Slots past the expected list must be 0, which also catches entries left over from
            // the previous, longer case.
            const int32_t want = i < c.slots.size() ? c.slots[i] : 0;
            EXPECT_EQ(Glob.RVymenaNastroje.ToolsInMag[i + 1], want) << c.value << " slot " << i + 1;
            EXPECT_EQ(Glob.RVymenaNastroje.ToolsMan[i + 1], want) << c.value << " slot " << i + 1;
        }
    }
}

// The stem follows from the index: 54 plus its tens, then the index itself. Index 9 gives G549, 10
// gives G5510, 13 gives G5513 and 59 gives G5959. The reader case above ignores G5459 for the same
// reason.
TEST_F(ToolKeys, WorkOffsetStemsAndPointLinesAsWritten) {
    Glob.RefBodG[13].Note = "Svěrák Levý";
    Glob.Probing[3].FirstPoint[1] = {10.5L, -3, 0, 90};
    const std::string text = FormatMachinePart();
    for (const char* line :
         {"  RefBodG540Note=\r\n", "  RefBodG549A=0\r\n", "  RefBodG5510X=0\r\n", "  RefBodG5513Note=Svěrák Levý\r\n",
          "  RefBodG5959A=0\r\n", "  Probing3FirstPoint2=10.5;-3;0;90\r\n  Probing3SecondPoint2=0;0;0;0\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // The reader accepts ToolsInMag, but the writer must leave it out of this text.
    EXPECT_EQ(text.find("ToolsInMag"), std::string::npos);
    EXPECT_EQ(text.find("Probing1MeaA"), std::string::npos);
}

}  // namespace
}  // namespace tolvex
