#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/MessageBox.h"
#include "config/Glob.h"
#include "job/program/GcodeCfg.h"
#include "base/MsgTable.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/ShippedData.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

const std::string kRule(76, '=');

// The file of a default record, line for line.
const std::string kDefaultFile =
    "  Gcode.gcfg\n"
    "  Promena=hodnota               typy,moznosti,jednotky\n" +
    kRule + "\n" +
    "NasobitelSouradnic='1'     realne cislo ruzne od 0 (1 znamena milimetry)\n"
    "NasobitelRychlosti='1'     realne cislo ruzne od 0 (1 znamena mm/s)\n"
    "NasobitelOtacek='1'     realne cislo ruzne od 0 (1 znamena ot/min)\n"
    "NasobitelProdlev='1'     realne cislo ruzne od 0 (1 znamena sekundy)\n"
    "Extenze='*.nc'       typy souboru s Gkody\n"
    "LaserOn='M70'                  M kod pro zapnuti laseru\n"
    "LaserOff='M71'                  M kod pro vypnuti laseru\n"
    "OfukOn='M13'                  M kod pro zapnuti ofuku\n"
    "OfukOff='M14'                  M kod pro vypnuti ofuku\n"
    "KontrolaPoVymene='TRUE'\n" +
    kRule + "\n" +
    "  Hodnotu zapisujte mezi 2 apostrofy.\n"
    "  Retezec znaku muze byt i prazdny, pak se nepouzije. Pokud na nepouzitem\n"
    "  retezci zavisi jeste neco jineho, je to uvedeno.\n"
    "  Cislo musi nejake vzdy byt.\n"
    "  Mala versus velka pismena jsou akceptovana, a promitnou se do\n"
    "  vystupniho souboru.\n";

TEST(GcodeCfg, WithoutTheFileTheDefaultsHoldAfterTheNotFoundMessage) {
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, {}, "TTolvMsgDialog");
    GcodeCfg.NasobitelSouradnic = 25.4L;
    GcodeCfg.LaserOn = "M99";
    GcodeCfg.KontrolaPoVymene = false;

    EXPECT_FALSE(LoadGcodeCfg());

    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, Msg(23));
    EXPECT_EQ(op.questions[0].kind, MkError);
    EXPECT_EQ(op.questions[0].buttons, MbOk);
    const RGcodeCfg& c = GcodeCfg;
    EXPECT_EQ(c.NasobitelSouradnic, 1);
    EXPECT_EQ(c.NasobitelRychlosti, 1);
    EXPECT_EQ(c.NasobitelOtacek, 1);
    EXPECT_EQ(c.NasobitelProdlev, 1);
    EXPECT_EQ(c.Extenze, "*.nc");
    EXPECT_EQ(c.LaserOn, "M70");
    EXPECT_EQ(c.LaserOff, "M71");
    EXPECT_EQ(c.OfukOn, "M13");
    EXPECT_EQ(c.OfukOff, "M14");
    EXPECT_TRUE(c.KontrolaPoVymene);
}

// The shipped file without one of its lines (empty, which is refused, when
// it has no such line).
std::string WithoutLine(const std::string& line) {
    std::string file = test::ShippedFile("Gcode.gcfg");
    const size_t at = file.find(line);
    return at == std::string::npos ? std::string() : file.erase(at, line.size());
}

TEST(GcodeCfg, ReadsEachLineByItsExactKey) {
    struct Case {
        const char* name;
        std::string file;
        std::function<bool(const RGcodeCfg&)> holds;
    };
    const std::vector<Case> cases = {
        {"key in lower case is ignored", "nasobitelsouradnic='2'\nOfukOn='M13'\n",
         [](const RGcodeCfg& c) { return c.NasobitelSouradnic == 1; }},
        {"negative multiplier is ignored", "NasobitelSouradnic='-1'\n",
         [](const RGcodeCfg& c) { return c.NasobitelSouradnic == 1; }},
        {"decimal comma", "NasobitelSouradnic='25,4'     realne cislo\n",
         [](const RGcodeCfg& c) { return c.NasobitelSouradnic == 25.4L; }},
        {"product is evaluated", "NasobitelRychlosti='1/60'\n",
         [](const RGcodeCfg& c) { return c.NasobitelRychlosti == 1.0L / 60; }},
        {"not a number is ignored", "NasobitelOtacek='abc'\n",
         [](const RGcodeCfg& c) { return c.NasobitelOtacek == 1; }},
        {"empty word is taken", "LaserOn=''\n", [](const RGcodeCfg& c) { return c.LaserOn.empty(); }},
        {"flag in lower case", "KontrolaPoVymene='false'\n",
         [](const RGcodeCfg& c) { return !c.KontrolaPoVymene; }},
        {"flag other than TRUE clears", "KontrolaPoVymene='yes'\n",
         [](const RGcodeCfg& c) { return !c.KontrolaPoVymene; }},
        {"flag true in any case", "KontrolaPoVymene='False'\nKontrolaPoVymene='tRUE'\n",
         [](const RGcodeCfg& c) { return c.KontrolaPoVymene; }},
        {"blank before the key makes another key", "  LaserOff='M9'\nOfukOn='M13'\n",
         [](const RGcodeCfg& c) { return c.LaserOff == "M71"; }},
        {"last occurrence wins", "LaserOn='M1'\nLaserOn='M2'\n", [](const RGcodeCfg& c) { return c.LaserOn == "M2"; }},
        {"a line without = keeps the value before", "LaserOn='M5'\nOfukOff\n",
         [](const RGcodeCfg& c) { return c.LaserOn == "M5" && c.OfukOff == "M5"; }},
        {"CR LF lines", "Extenze='*.nc;*.ngc'\r\nOfukOff='M15'\r\n",
         [](const RGcodeCfg& c) { return c.Extenze == "*.nc;*.ngc" && c.OfukOff == "M15"; }},
        {"value keeps its case and blanks", "Extenze=' *.NC '\n", [](const RGcodeCfg& c) { return c.Extenze == " *.NC "; }},
        // Written out without its exponent, 1e300 would not fit its line.
        {"a multiplier with an exponent is refused", "NasobitelSouradnic='1e300'\nNasobitelRychlosti='2E1'\n",
         [](const RGcodeCfg& c) { return c.NasobitelSouradnic == 1 && c.NasobitelRychlosti == 1; }},
        {"a multiplier whose plain text would not fit its line is refused",
         "NasobitelOtacek='0." + std::string(190, '0') + "1/999999/999999/999999/999999/999999'\n",
         [](const RGcodeCfg& c) { return c.NasobitelOtacek == 1; }},
        {"a character of several bytes after = is passed over whole", "LaserOn=ŽM7'\n",
         [](const RGcodeCfg& c) { return c.LaserOn == "M7"; }},
        {"a Windows-1250 file is decoded", "Extenze='*.n\xe8'\n", [](const RGcodeCfg& c) { return c.Extenze == "*.nč"; }},
        // A file may lack keys (kept before a key was, or edited by hand as
        // its help lines invite): what it lacks keeps its default.
        {"a file without the first-move check is read whole", WithoutLine("KontrolaPoVymene='TRUE'\n"),
         [](const RGcodeCfg& c) { return c.KontrolaPoVymene && c.Extenze == "*.nc;*.ngc;*.gcode;*.tap;*.cnc"; }},
    };
    for (const auto& c : cases) {
        test::TempProgDir dir;
        dir.Write("Gcode.gcfg", c.file);
        EXPECT_TRUE(LoadGcodeCfg()) << c.name;
        EXPECT_TRUE(c.holds(GcodeCfg)) << c.name;
    }
}

// A multiplier of 0 (the file's help asks for a number other than 0) would
// make every coordinate, feed, speed or dwell of a loaded program 0: it keeps
// the value in force (the default, or what a line before gave) and the
// operator is told with the file, the keys and those values; the last line
// of a key counts. The readers read the file
// at every load: told once while the file says the same, logged each time.
TEST(GcodeCfg, AMultiplierOfZeroInTheFileKeepsItsDefaultAndIsTold) {
    test::TempProgDir dir;
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    test::ScriptedOperator op;
    OperatorScope scope(op);
    const std::string told = dir.File("Gcode.gcfg") + ": Násobitel nesmí být 0, platí: ";
    dir.Write("Gcode.gcfg",
              "NasobitelSouradnic='0'\nNasobitelRychlosti='0,0'\nNasobitelOtacek='0*5'\nNasobitelProdlev='2'\n"
              "NasobitelProdlev='-0'\nExtenze='*.nc'\n");
    op.Then(1, {}, "TTolvMsgDialog");
    EXPECT_TRUE(LoadGcodeCfg());
    RGcodeCfg expected;
    expected.NasobitelProdlev = 2;
    EXPECT_EQ(GcodeCfg, expected);
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"),
              std::vector<std::string>{told + "NasobitelSouradnic='1', NasobitelRychlosti='1', NasobitelOtacek='1', "
                                              "NasobitelProdlev='2'"});
    EXPECT_TRUE(LoadGcodeCfg());
    EXPECT_EQ(op.questions.size(), 1u) << "told once";
    EXPECT_EQ(test::SysLinesWith("Err:Gcode.gcfg NasobitelSouradnic='0' refused, NasobitelSouradnic='1' in force").size(),
              2u);

    // A later line of the key that is not 0 counts.
    dir.Write("Gcode.gcfg", "NasobitelSouradnic='0'\nNasobitelSouradnic='25,4'\n");
    EXPECT_TRUE(LoadGcodeCfg());
    EXPECT_EQ(GcodeCfg.NasobitelSouradnic, 25.4L);
    EXPECT_EQ(op.questions.size(), 1u);
    // Once the file was right, a 0 is told again.
    dir.Write("Gcode.gcfg", "NasobitelRychlosti='0'\n");
    op.Then(1, {}, "TTolvMsgDialog");
    EXPECT_TRUE(LoadGcodeCfg());
    const auto texts = op.TextsOf("TTolvMsgDialog");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], told + "NasobitelRychlosti='1'");
    EXPECT_TRUE(op.Done());
    // The next save writes the value in force.
    ASSERT_TRUE(SaveGcodeCfg());
    EXPECT_NE(dir.Read("Gcode.gcfg").find("NasobitelRychlosti='1'"), std::string::npos);
}

TEST(GcodeCfg, WritesTheLayoutAndReadsItBackEqual) {
    test::TempProgDir dir;
    GcodeCfg = RGcodeCfg{};
    ASSERT_TRUE(SaveGcodeCfg());
    EXPECT_EQ(dir.Read("Gcode.gcfg"), kDefaultFile);

    RGcodeCfg changed;
    changed.NasobitelSouradnic = 25.4L;
    changed.NasobitelRychlosti = 1.0L / 60;
    changed.NasobitelOtacek = 0.5L;
    changed.NasobitelProdlev = 0.001L;
    changed.Extenze = "*.nc;*.ngc;*.tap";
    changed.LaserOn = "";
    changed.LaserOff = "M5";
    changed.OfukOn = "M7";
    changed.OfukOff = "M9";
    changed.KontrolaPoVymene = false;
    GcodeCfg = changed;
    ASSERT_TRUE(SaveGcodeCfg());
    EXPECT_NE(dir.Read("Gcode.gcfg").find("KontrolaPoVymene='FALSE'\n"), std::string::npos);
    GcodeCfg = RGcodeCfg{};
    ASSERT_TRUE(LoadGcodeCfg());
    EXPECT_EQ(GcodeCfg, changed);
    EXPECT_FALSE(dir.Exists("Gcode.gcfg.tmp"));
}

std::string Repeat(const std::string& piece, size_t times) {
    std::string s;
    for (size_t i = 0; i < times; ++i) s += piece;
    return s;
}

// A word's line (key, quotes, word and comment) may be far longer than 255
// bytes; the word must come back as it was saved, not empty.
TEST(GcodeCfg, LongAndMultiByteWordsSurviveSaveAndLoad) {
    struct Case {
        const char* name;
        std::string RGcodeCfg::*field;
        std::string value;
    };
    const std::string mask250 = Repeat("*.nc;", 50);
    ASSERT_EQ(mask250.size(), 250u);
    const std::vector<Case> cases = {
        {"mask of 250 characters", &RGcodeCfg::Extenze, mask250},
        {"laser off of 240 characters", &RGcodeCfg::LaserOff, "M" + std::string(239, '7')},
        {"120 characters of two bytes", &RGcodeCfg::LaserOn, Repeat("ř", 120)},
        {"255 characters of two bytes", &RGcodeCfg::OfukOn, Repeat("ř", 255)},
        {"255 characters of four bytes", &RGcodeCfg::OfukOff, Repeat("\xF0\x9D\x84\x9E", 255)},
        {"255 characters with blanks at both ends", &RGcodeCfg::Extenze, " " + std::string(253, 'x') + " "},
    };
    for (const auto& c : cases) {
        test::TempProgDir dir;
        RGcodeCfg saved;
        saved.*c.field = c.value;
        GcodeCfg = saved;
        ASSERT_TRUE(SaveGcodeCfg()) << c.name;
        GcodeCfg = RGcodeCfg{};
        ASSERT_TRUE(LoadGcodeCfg()) << c.name;
        EXPECT_EQ(GcodeCfg.*c.field, c.value) << c.name;
        EXPECT_EQ(GcodeCfg, saved) << c.name;
    }
    GcodeCfg = RGcodeCfg{};
}

// A word longer than the record holds (written by hand) is cut to 255
// characters, never inside a character.
TEST(GcodeCfg, AWordLongerThanTheRecordHoldsIsCutByCharacters) {
    test::TempProgDir dir;
    dir.Write("Gcode.gcfg", "Extenze='" + std::string(300, 'x') + "'\nLaserOn='" + Repeat("ř", 300) + "'\n");
    ASSERT_TRUE(LoadGcodeCfg());
    EXPECT_EQ(GcodeCfg.Extenze, std::string(255, 'x'));
    EXPECT_EQ(GcodeCfg.LaserOn, Repeat("ř", 255));
    GcodeCfg = RGcodeCfg{};
}

TEST(GcodeCfg, MultiplierTextIsPlainDecimal) {
    const std::vector<std::pair<long double, std::string>> cases = {
        {1, "1"}, {25.4L, "25.4"}, {0.0001L, "0.0001"}, {1e-7L, "0.0000001"}, {1000000, "1000000"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(GcfgNumberText(value), text);
}

TEST(GcodeCfg, AFileThatCannotBeReadIsReported) {
    test::TempProgDir dir;
    std::filesystem::create_directory(dir.File("Gcode.gcfg"));
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, {}, "TTolvMsgDialog");
    EXPECT_FALSE(LoadGcodeCfg());
    const auto texts = op.TextsOf("TTolvMsgDialog");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind(Msg(336) + ": " + dir.File("Gcode.gcfg") + "\r\n" + Msg(431) + " ", 0), 0u) << texts[0];
    EXPECT_EQ(GcodeCfg, RGcodeCfg{});
}

// A file cut inside a value or inside its last line, garbage or empty is
// refused whole: told once a run with the file and the cause and the
// defaults it goes on with, kept aside, every setting at its default (an
// empty file mask would refuse every program); the save that follows keeps
// the last good backup, the operator's values with it.
TEST(GcodeCfg, ADamagedFileIsToldKeptAndTheDefaultsStand) {
    std::string garbage;
    for (int i = 0; i < 2000; ++i) garbage += static_cast<char>((i * 7919 + 13) % 251 + 1);
    const std::string shipped = test::ShippedFile("Gcode.gcfg");
    const size_t inMask = shipped.find("Extenze='") + 14;
    ASSERT_GT(inMask, 14u);
    // The copy of an operator's file that stopped at 55 %, inside the
    // comment of a line whose value stands whole: the lines after it are gone.
    std::string own = shipped;
    own.replace(own.find("OfukOff='M14'"), 13, "OfukOff='M15'");
    own.replace(own.find("KontrolaPoVymene='TRUE'"), 23, "KontrolaPoVymene='FALSE'");
    const size_t inComment = own.find("LaserOff='M71'") + 30;
    ASSERT_LT(inComment, own.find("\n", own.find("LaserOff='M71'")));
    const struct {
        const char* name;
        std::string file;
        std::string backup;
        std::string cause;
    } cases[] = {
        {"cut inside the file mask", shipped.substr(0, inMask), shipped, "Extenze: zkrácená hodnota na řádku 8"},
        {"a value without its closing apostrophe", "OfukOn='M13\n", shipped, "OfukOn: zkrácená hodnota na řádku 1"},
        {"cut inside a comment", own.substr(0, inComment), own, "soubor končí uprostřed řádku 10"},
        {"garbage", garbage, shipped, "v souboru není žádné nastavení"},
        {"empty", "", shipped, "prázdný soubor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempProgDir dir;
        dir.Write("Gcode.gcfg", c.file);
        dir.Write("Gcode.gcfg.bak", c.backup);
        test::ScriptedOperator op;
        OperatorScope scope(op);
        op.Then(1, {}, "TTolvMsgDialog");
        GcodeCfg.Extenze.clear();
        EXPECT_FALSE(LoadGcodeCfg());
        EXPECT_EQ(GcodeCfg, RGcodeCfg{});
        const auto texts = op.TextsOf("TTolvMsgDialog");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(dir.File("Gcode.gcfg")), std::string::npos) << texts[0];
        EXPECT_NE(texts[0].find(Msg(431) + " " + c.cause), std::string::npos) << texts[0];
        EXPECT_NE(texts[0].find(Msg(435) + ": Extenze='*.nc'"), std::string::npos) << texts[0];
        EXPECT_EQ(dir.Read("Gcode.gcfg.damaged"), c.file);
        // Every load reads the file again: the operator was told once.
        EXPECT_FALSE(LoadGcodeCfg());
        EXPECT_EQ(op.questions.size(), 1u);
        EXPECT_TRUE(SaveGcodeCfg());
        EXPECT_EQ(dir.Read("Gcode.gcfg.bak"), c.backup) << "the last good copy";
        EXPECT_EQ(dir.Read("Gcode.gcfg.damaged"), c.file);
        EXPECT_TRUE(LoadGcodeCfg());
    }
}

TEST(GcodeCfg, AFailedWriteIsReportedAndLeavesNoFile) {
    test::TempProgDir dir;
    Glob.ProgDir = dir.File("missing/");
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, {}, "TTolvMsgDialog");
    EXPECT_FALSE(SaveGcodeCfg());
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), std::vector<std::string>{Msg(377)});
    EXPECT_FALSE(dir.Exists("missing"));
}

}  // namespace
}  // namespace tolvex
