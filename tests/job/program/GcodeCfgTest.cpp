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
#include "config/ConfigFile.h"
#include "config/DefaultRecord.h"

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

// A whole file of the defaults with the given lines after its keys (a key's
// last line counts), as an operator edits one.
std::string Whole(const std::string& lines) {
    std::string file = kDefaultFile;
    // A key the case gives takes the place of the file's own line: the
    // writer writes each key once, and a second one is damage.
    for (size_t from = 0; from < lines.size();) {
        const size_t end = lines.find('\n', from);
        const std::string line = lines.substr(from, end - from);
        const std::string key = line.substr(0, line.find('='));
        if (const size_t own = file.find("\n" + key + "='"); !key.empty() && own != std::string::npos)
            file.erase(own + 1, file.find('\n', own + 1) - own);
        from = end == std::string::npos ? lines.size() : end + 1;
    }
    // After the last key: at the rule that closes the keys.
    const std::string rule(76, '=');
    const size_t at = file.find(rule, file.find(rule) + rule.size());
    return file.insert(at, lines);
}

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
        std::string lines;
        std::function<bool(const RGcodeCfg&)> holds;
    };
    const std::vector<Case> cases = {
        {"key in lower case is ignored", "nasobitelsouradnic='2'\nOfukOn='M13'\n",
         [](const RGcodeCfg& c) { return c.NasobitelSouradnic == 1; }},
        {"decimal comma", "NasobitelSouradnic='25,4'     realne cislo\n",
         [](const RGcodeCfg& c) { return c.NasobitelSouradnic == 25.4L; }},
        {"product is evaluated", "NasobitelRychlosti='1/60'\n",
         [](const RGcodeCfg& c) { return c.NasobitelRychlosti == 1.0L / 60; }},
        {"empty word is taken", "LaserOn=''\n", [](const RGcodeCfg& c) { return c.LaserOn.empty(); }},
        {"flag in lower case", "KontrolaPoVymene='false'\n",
         [](const RGcodeCfg& c) { return !c.KontrolaPoVymene; }},
        {"flag true in any case", "KontrolaPoVymene='tRUE'\n", [](const RGcodeCfg& c) { return c.KontrolaPoVymene; }},
        {"blank before the key makes another key", "  LaserOff='M9'\nOfukOn='M13'\n",
         [](const RGcodeCfg& c) { return c.LaserOff == "M71"; }},
        {"a line without = keeps the value before", "LaserOn='M5'\nOfukOff\n",
         [](const RGcodeCfg& c) { return c.LaserOn == "M5" && c.OfukOff == "M5"; }},
        {"CR LF lines", "Extenze='*.nc;*.ngc'\r\nOfukOff='M15'\r\n",
         [](const RGcodeCfg& c) { return c.Extenze == "*.nc;*.ngc" && c.OfukOff == "M15"; }},
        {"value keeps its case and blanks", "Extenze=' *.NC '\n", [](const RGcodeCfg& c) { return c.Extenze == " *.NC "; }},
        {"a character of several bytes after = is passed over whole", "LaserOn=ŽM7'\n",
         [](const RGcodeCfg& c) { return c.LaserOn == "M7"; }},
        {"a Windows-1250 file is decoded", "Extenze='*.n\xe8'\n", [](const RGcodeCfg& c) { return c.Extenze == "*.nč"; }},
    };
    for (const auto& c : cases) {
        test::TempProgDir dir;
        dir.Write("Gcode.gcfg", Whole(c.lines));
        EXPECT_TRUE(LoadGcodeCfg()) << c.name;
        EXPECT_TRUE(c.holds(GcodeCfg)) << c.name;
    }
}

// A value the writer never writes was damaged in the file, and a file that
// lacks a key or its closing lines was cut at a line's end: told once a run
// with the file, the line, the key and the cause, kept aside, its backup
// held; that value (or the missing ones) keeps its default and is named,
// every other value of the file is taken.
TEST(GcodeCfg, AValueThatDoesNotReadOrAFileCutAtALineEndIsDamagedTheOtherValuesTaken) {
    const std::string shipped = test::ShippedFile("Gcode.gcfg");
    std::string own = Whole("");
    own.replace(own.find("NasobitelSouradnic='1'"), 22, "NasobitelSouradnic='25.4'");
    own.replace(own.find("OfukOff='M14'"), 13, "OfukOff='M15'");
    own.replace(own.find("KontrolaPoVymene='TRUE'"), 23, "KontrolaPoVymene='FALSE'");
    const auto withValue = [&own](const std::string& from, const std::string& to) {
        std::string f = own;
        return f.replace(f.find(from), from.size(), to);
    };
    // The first lines of the operator's file, each ended.
    const auto firstLines = [&own](int count) {
        size_t at = 0;
        for (int i = 0; i < count; ++i) at = own.find('\n', at) + 1;
        return own.substr(0, at);
    };
    const struct {
        const char* name;
        std::string file;
        std::string cause;
        std::string defaults;  // the values named at their defaults
        std::function<bool(const RGcodeCfg&)> holds;
    } cases[] = {
        {"a multiplier that does not read", withValue("'25.4'", "'25.4abc'"),
         "řádek 4: NasobitelSouradnic='25.4abc' (není číslo)", "NasobitelSouradnic='1'",
         [](const RGcodeCfg& c) { return c.NasobitelSouradnic == 1 && c.OfukOff == "M15" && !c.KontrolaPoVymene; }},
        {"a multiplier beyond every number", withValue("'25.4'", "'9e999'"),
         "řádek 4: NasobitelSouradnic='9e999' (číslo mimo rozsah)", "NasobitelSouradnic='1'",
         [](const RGcodeCfg& c) { return c.NasobitelSouradnic == 1 && c.OfukOff == "M15"; }},
        {"a negative multiplier", withValue("NasobitelOtacek='1'", "NasobitelOtacek='-1'"),
         "řádek 6: NasobitelOtacek='-1' (číslo mimo rozsah)", "NasobitelOtacek='1'",
         [](const RGcodeCfg& c) { return c.NasobitelOtacek == 1 && c.NasobitelSouradnic == 25.4L; }},
        {"a multiplier with an exponent", withValue("NasobitelRychlosti='1'", "NasobitelRychlosti='2E1'"),
         "řádek 5: NasobitelRychlosti='2E1' (nepovolená hodnota)", "NasobitelRychlosti='1'",
         [](const RGcodeCfg& c) { return c.NasobitelRychlosti == 1 && c.NasobitelSouradnic == 25.4L; }},
        {"a multiplier whose plain text would not fit its line",
         withValue("NasobitelOtacek='1'", "NasobitelOtacek='0." + std::string(190, '0') + "1/999999/999999/999999/999999/999999'"),
         "řádek 6: NasobitelOtacek", "NasobitelOtacek='1'", [](const RGcodeCfg& c) { return c.NasobitelOtacek == 1; }},
        {"a flag neither TRUE nor FALSE", withValue("'FALSE'", "'yes'"),
         "řádek 13: KontrolaPoVymene='yes' (není TRUE ani FALSE)", "KontrolaPoVymene='TRUE'",
         [](const RGcodeCfg& c) { return c.KontrolaPoVymene && c.OfukOff == "M15"; }},
        {"cut after line 10", firstLines(10), "soubor končí po řádku 10, chybí: OfukOn, OfukOff, KontrolaPoVymene",
         "OfukOn='M13', OfukOff='M14', KontrolaPoVymene='TRUE'",
         [](const RGcodeCfg& c) { return c.NasobitelSouradnic == 25.4L && c.LaserOff == "M71"; }},
        {"cut before its help", firstLines(14), "soubor končí po řádku 14", "",
         [](const RGcodeCfg& c) { return c.NasobitelSouradnic == 25.4L && c.OfukOff == "M15" && !c.KontrolaPoVymene; }},
        {"a file without the first-move check", WithoutLine("KontrolaPoVymene='TRUE'\n"),
         "chybí: KontrolaPoVymene", "KontrolaPoVymene='TRUE'",
         [](const RGcodeCfg& c) { return c.KontrolaPoVymene && c.Extenze == "*.nc;*.ngc;*.gcode;*.tap;*.cnc"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempProgDir dir;
        dir.Write("Gcode.gcfg", c.file);
        dir.Write("Gcode.gcfg.bak", own);
        test::ScriptedOperator op;
        OperatorScope scope(op);
        op.Then(1, {}, "TTolvMsgDialog");
        EXPECT_FALSE(LoadGcodeCfg());
        EXPECT_TRUE(c.holds(GcodeCfg));
        const auto texts = op.TextsOf("TTolvMsgDialog");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(dir.File("Gcode.gcfg")), std::string::npos) << texts[0];
        EXPECT_NE(texts[0].find(Msg(431) + " " + c.cause), std::string::npos) << texts[0];
        if (!c.defaults.empty()) {
            EXPECT_NE(texts[0].find(Msg(550) + " " + c.defaults), std::string::npos) << texts[0];
        }
        EXPECT_EQ(dir.Read("Gcode.gcfg.damaged"), c.file);
        // Every load reads the file again: the operator was told once.
        EXPECT_FALSE(LoadGcodeCfg());
        EXPECT_EQ(op.questions.size(), 1u);
        EXPECT_TRUE(SaveGcodeCfg());
        EXPECT_EQ(dir.Read("Gcode.gcfg.bak"), own) << "the last good copy";
        EXPECT_EQ(dir.Read("Gcode.gcfg.damaged"), c.file);
        EXPECT_TRUE(LoadGcodeCfg());
        EXPECT_TRUE(c.holds(GcodeCfg)) << "what was read is what was saved";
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
              Whole("NasobitelSouradnic='0'\nNasobitelRychlosti='0,0'\nNasobitelOtacek='0*5'\n"
                    "NasobitelProdlev='-0'\nExtenze='*.nc'\n"));
    op.Then(1, {}, "TTolvMsgDialog");
    EXPECT_TRUE(LoadGcodeCfg());
    RGcodeCfg expected;
    EXPECT_EQ(GcodeCfg, expected);
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"),
              std::vector<std::string>{told + "NasobitelSouradnic='1', NasobitelRychlosti='1', NasobitelOtacek='1', "
                                              "NasobitelProdlev='1'"});
    EXPECT_TRUE(LoadGcodeCfg());
    EXPECT_EQ(op.questions.size(), 1u) << "told once";
    EXPECT_EQ(test::SysLinesWith("Err:Gcode.gcfg NasobitelSouradnic='0' refused, NasobitelSouradnic='1' in force").size(),
              2u);

    // The key mended to a value that is not 0 counts.
    dir.Write("Gcode.gcfg", Whole("NasobitelSouradnic='25,4'\n"));
    EXPECT_TRUE(LoadGcodeCfg());
    EXPECT_EQ(GcodeCfg.NasobitelSouradnic, 25.4L);
    EXPECT_EQ(op.questions.size(), 1u);
    // Once the file was right, a 0 is told again.
    dir.Write("Gcode.gcfg", Whole("NasobitelRychlosti='0'\n"));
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

// The file's coordinate multiplier below one step of the machine (the
// shipped one makes 80 steps a millimetre) is refused as 0 is: told with the
// smallest the machine takes, the value in force kept, the file whole.
TEST(GcodeCfg, ACoordinateMultiplierBelowOneStepInTheFileIsRefusedAndTold) {
    test::TempProgDir dir;
    dir.Write("Default.cfg", test::ShippedFile("Default.cfg"));
    dir.Write("Img/dezazaverazir.ysf", test::ShippedFile("Img/dezazaverazir.ysf"));
    dir.Write("Logs/.keep", "");
    test::ResetToDefaults(dir.Path());
    FileToParam(dir.File("Default.cfg"));
    test::QuietLog();
    ASSERT_EQ(Glob.SpeedScaleIp1, 80) << "the shipped machine's steps";
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, {}, "TTolvMsgDialog");
    dir.Write("Gcode.gcfg", Whole("NasobitelSouradnic='0.000000001'\nNasobitelRychlosti='0.000000001'\n"));
    EXPECT_TRUE(LoadGcodeCfg());
    EXPECT_EQ(GcodeCfg.NasobitelSouradnic, 1);
    EXPECT_EQ(GcodeCfg.NasobitelRychlosti, 0.000000001L);
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"),
              std::vector<std::string>{dir.File("Gcode.gcfg") +
                                       ": Násobitel souřadnic nesmí zmenšit pohyby pod jeden krok stroje, platí: "
                                       "NasobitelSouradnic='1' (nejmenší je 0.0125)"});
    EXPECT_FALSE(dir.Exists("Gcode.gcfg.damaged"));
    dir.Write("Gcode.gcfg", Whole("NasobitelSouradnic='0.0125'\n"));
    EXPECT_TRUE(LoadGcodeCfg());
    EXPECT_EQ(GcodeCfg.NasobitelSouradnic, 0.0125L);
    EXPECT_TRUE(op.Done());
    GcodeCfg = RGcodeCfg{};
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
    dir.Write("Gcode.gcfg", Whole("Extenze='" + std::string(300, 'x') + "'\nLaserOn='" + Repeat("ř", 300) + "'\n"));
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
