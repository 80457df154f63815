// Every file the program keeps and rewrites, holding the operator's own
// values and damaged in each way a disk or a cut copy damages it, in a
// program folder made of the shipped data: the start tells the file and the
// cause (in the program's language), the damaged file is kept, the last good
// copy survives two further starts (each a process of its own) with the
// settings' OK and a normal end of the program after each, and the colours
// stay readable throughout.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/LanguageLoad.h"
#include "base/MsgTable.h"
#include "base/Operator.h"
#include "base/StartVars.h"
#include "base/TextHelpers.h"
#include "cam/ToolTypes.h"
#include "cam/ToolTypeFile.h"
#include "comm/units/HwCfgAddresses.h"
#include "comm/units/HwList.h"
#include "config/CfgText.h"
#include "config/CfgPassword.h"
#include "config/ConfigFile.h"
#include "config/Glob.h"
#include "config/GlobDefaults.h"
#include "config/StyleStep.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "job/program/GcodeCfg.h"
#include "lang/ColourSet.h"
#include "lang/CzechLanguage.h"
#include "lang/MStatNames.h"
#include "lang/StyleFile.h"
#include "cam/CamStartSeam.h"
#include "config/records/PlcRecord.h"
#include "mainwindow/Shutdown.h"
#include "mainwindow/plasma/PlasmaPresets.h"
#include "platform/FileOps.h"
#include "plc/runtime/PlcRuntime.h"
#include "settings/dialog/ConfigApply.h"
#include "stats/StatsFile.h"
#include "stats/StatsInit.h"
#include "stats/StatsRecord.h"
#include "support/LogLines.h"
#include "support/NewProcess.h"
#include "support/RunTests.h"
#include "support/ShippedData.h"
#include "support/TempProgDir.h"
#include "tools/SpindleTool.h"
#include "tools/ToolMagFile.h"
#include "tools/ToolMagStatus.h"

namespace tolvex {
namespace {

// The operator reads every message and presses OK; asked whether a
// configuration read damaged should be saved all the same, says yes.
class ReadingOperator final : public Operator {
public:
    Answer Ask(const Question& q) override {
        texts.push_back(q.text);
        return {q.dialog == ConfirmDialogName ? static_cast<int>(MrYes) : q.safeResult, {}};
    }
    void ProcessMessages() override {}
    void Show(Display, const std::string&) override {}
    std::vector<std::string> texts;
};

// Text on its background as a guideline measures it: at a glance from 3.
double Luminance(int32_t colour) {
    const auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour & 0xFF) + 0.7152 * channel((colour >> 8) & 0xFF) +
           0.0722 * channel((colour >> 16) & 0xFF);
}
double Contrast(CsField text, CsField back) {
    const double a = Luminance(CsValue(Glob.ColourSet, text)), b = Luminance(CsValue(Glob.ColourSet, back));
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
bool ColoursReadable() {
    return Contrast(CsField::LabNormCol, CsField::FormCol) >= 3 &&
           Contrast(CsField::TextNormCol, CsField::TextNormBckCol) >= 3 &&
           Contrast(CsField::BtnTextCol, CsField::BtnCol) >= 3;
}

constexpr const char* kStats = "Int/Stats-00000000";
constexpr const char* kPlc = "Mill.pcfg";
constexpr const char* kLanguage = "Language/LangTolvMill.ini";

// A start of the program as far as its stored files go, in the start-up's
// order. The units that answered the start's query go into the hardware
// list before their addresses are written into the configuration.
void Start(const std::string& folder, const std::function<void()>& unitsAnswered = {}) {
    test::ResetToProgramStart();
    // The texts are the built-in ones until the language file replaces them.
    ResetTextTables();
    // The wiring's style reader; the forms' walk is the colour set itself here.
    StyleHooks().readStyleFile = [](const std::string& file, TColourSet& set) { return ReadStyleFile(file, set); };
    StyleHooks().applyToAllForms = nullptr;
    // The program's end writes the presets through the wiring's seam.
    InstallCamStartServices({.PresetsToFile = PresetsToFile});
    Glob.ProgDir = folder;
    StartVars.CfgPath = folder;
    StartVars.CfgName = "Default.cfg";
    LoadLanguage();
    InitGlobalCfg();
    InitHwList();
    if (unitsAnswered) unitsAnswered();
    InitParam();
    InitToolType();
    FileToToolType(folder + "Int/TTypeDef.ytf");
    InitPresets();
    const std::string cfg = folder + "Default.cfg";
    FileToParam(cfg, ReadCfgText(cfg));
    WriteHwAddressesToCfg(cfg);
    InitStatistic(Rstatistic, 45000.5);
    ReadStatistic(Rstatistic, folder + kStats);
    FileToPresets();
    LoadGcodeCfg();
    TakeToolMagFiles();
    PlcInit();
}

// The saves that follow a start: OK of the configuration dialog with "save
// settings on change" (the PLC file with PlcAutoSave), the magazine after a
// tool change, then the normal end of the program (the configuration, the
// presets and the G-code settings with "save at the end"), with the
// statistics.
void SaveAndEnd(const std::string& folder) {
    Glob.AutoSaveCfgChange = 1;
    ApplyConfiguration({});
    KeepToolMagFiles();
    MainFormClose();
    SaveStatistic(Rstatistic, folder + kStats);
}

// A PLC file of the operator's, with a backup from its last save.
const char* const kPlcText =
    "Tolvex SwPlcCfg File v1.1\r\n"
    "EventList=2\r\n"
    " Start\r\n"
    " UserEvent64\r\n"
    "EndEventList\r\n"
    "Start\r\n"
    "Sleep=100\r\n"
    "\r\n"
    "EndStart\r\n"
    "UserEvent64\r\n"
    "Msg=Hotovo\r\n"
    "\r\n"
    "EndUserEvent64\r\n"
    "Params\r\n"
    " P1=12.5;DÉLKA\r\n"
    "EndParams\r\n"
    "EventProperties\r\n"
    " TRUE,FALSE,TRUE,FALSE,TRUE\r\n"
    " FALSE,TRUE,FALSE,TRUE,FALSE\r\n"
    "EndEventProperties\r\n";

// The shop's own language file: the built-in Czech texts of a few messages
// and machine states, in its own words where it has them.
std::string ShopLanguageFile() {
    std::string text = "; Texty dílny\r\n\r\n[MStats]\r\n";
    for (int n = 1; n <= 20; ++n) text += "MStat" + std::to_string(n) + "=" + MStatNames[n] + "\r\n";
    text += "\r\n[Messages]\r\n";
    for (int n = 1; n <= 60; ++n)
        if (!Msg(n).empty() && Msg(n).find(';') == std::string::npos)
            text += "Msg" + std::to_string(n) + "=" + Msg(n) + "\r\n";
    return text;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The shipped program folder, with the files the program writes for itself
// written by it from a run on the shipped ones, and a backup of each file
// that keeps one.
void MakeProgramFolder(const test::TempProgDir& dir) {
    for (const char* f : {"Img/dezazaverazir.ysf", "Int/TTypeDef.ytf"}) dir.Write(f, test::ShippedFile(f));
    // The machine's PLC file, saved at the dialog's OK.
    std::string cfg = Replaced(test::ShippedFile("Default.cfg"), "  PLCCFG=\r\n", std::string("  PLCCFG=") + kPlc + "\r\n");
    cfg = Replaced(cfg, "  PlcAutoSave=FALSE\r\n", "  PlcAutoSave=TRUE\r\n");
    // Work offsets the operator took.
    cfg = Replaced(cfg, "  RefBodG540X=0\r\n", "  RefBodG540X=12.5\r\n");
    cfg = Replaced(cfg, "  RefBodG541Y=0\r\n", "  RefBodG541Y=-40.25\r\n");
    dir.Write("Default.cfg", cfg);
    dir.Write("Default.bak", cfg);
    dir.Write(kPlc, kPlcText);
    dir.Write(std::string(kPlc) + ".bak", kPlcText);
    std::string gcfg = Replaced(test::ShippedFile("Gcode.gcfg"), "OfukOff='M14'", "OfukOff='M15'");
    gcfg = Replaced(gcfg, "KontrolaPoVymene='TRUE'", "KontrolaPoVymene='FALSE'");
    dir.Write("Gcode.gcfg", gcfg);
    dir.Write("Gcode.gcfg.bak", gcfg);
    const std::string presets =
        Replaced(Replaced(test::ShippedFile("Int/PlasmaPresets.ypp"), "Pr3Name=\r\n", "Pr3Name=MOJE60\r\n"),
                 "Pr3Feed=0\r\n", "Pr3Feed=60\r\n");
    dir.Write("Int/PlasmaPresets.ypp", presets);
    dir.Write("Int/PlasmaPresets.ypp.bak", presets);
    dir.Write("Logs/.keep", "");
    dir.Write(kLanguage, ShopLanguageFile());
    Start(dir.Path());
    Rstatistic.StartCnt = 41;
    Rstatistic.MtcCnt = 7;
    dir.Write(kStats, StatisticText(Rstatistic));
    dir.Write(std::string(kStats) + ".bak", StatisticText(Rstatistic));
    Glob.RVymenaNastroje.ToolsInMag[1] = 5;
    Glob.RVymenaNastroje.ToolsNotes[5] = "fréza 6 mm";
    SpindleTool.AktTool = 5;
    const std::string magazine = ToolMagFileText(Glob, SpindleTool, StaticCorrections, DynamicCorrections);
    for (const char* f : ToolMagFileNames) dir.Write(f, magazine);
    dir.Write("ToolMag2.tmp.bak", magazine);
}

struct StoredFile {
    const char* name;
    std::string file;    // in the program folder
    std::string backup;  // its last good copy; empty: the program keeps none
    bool neverWritten;   // the program writes no file over it (style, tool types)
    std::string shown = {};  // how the messages name it; empty: its full path
};

struct Damage {
    const char* name;
    std::function<void(const test::TempProgDir&, const std::string& file)> apply;
    std::vector<std::string> shown = {};  // lines the message quotes
    std::function<bool()> read = {};      // what the start took from the file
};

// A link to a device that never ends in the file's place.
constexpr const char* kNeverEnds = "a file that never ends";

std::string Garbage() {
    std::string g;
    for (int i = 0; i < 3000; ++i) g += static_cast<char>((i * 7919 + 13) % 251 + 1);
    return g;
}

// A damage of one file only: the value of a key replaced.
Damage ValueOf(const char* name, const std::string& line, const std::string& damaged) {
    return {name, [line, damaged](const test::TempProgDir& d, const std::string& f) {
                d.Write(f, Replaced(d.Read(f), "\r\n" + line + "\r\n", "\r\n" + damaged + "\r\n"));
            }};
}

// The causes the operator reads, in the program's language (Czech).
bool CzechCause(const std::string& text) {
    const size_t at = text.find("Příčina: ");
    if (at == std::string::npos) return false;
    const std::string cause = text.substr(at, text.find("\r\n", at) - at);
    for (const char* english :
         {" file", "line", " of ", "cut", "no ", "not ", "without", "values", "damaged", "corrupt", "compatible"})
        if (cause.find(english) != std::string::npos) return false;
    return true;
}

// The files the program keeps, each with its last good copy.
const std::vector<StoredFile>& Files() {
    static const std::vector<StoredFile> files = {
        {"configuration", "Default.cfg", "Default.bak", false},
        {"G-code settings", "Gcode.gcfg", "Gcode.gcfg.bak", false},
        {"style", "Img/dezazaverazir.ysf", "", true},
        {"statistics", kStats, std::string(kStats) + ".bak", false},
        {"tool types", "Int/TTypeDef.ytf", "", true},
        {"magazine and its tools", "ToolMag1.tmp", "ToolMag2.tmp.bak", false},
        {"PLC file", kPlc, std::string(kPlc) + ".bak", false, kPlc},
        {"plasma presets", "Int/PlasmaPresets.ypp", "Int/PlasmaPresets.ypp.bak", false},
        // Read only: the program keeps no backup of it.
        {"language file", kLanguage, "", true},
    };
    return files;
}

// Each way a disk or a cut copy damages a file.
const std::vector<Damage>& Damages() {
    static const std::vector<Damage> damages = {
        {"truncated", [](const test::TempProgDir& d, const std::string& f) {
             const std::string good = d.Read(f);
             d.Write(f, good.substr(0, good.size() * 4 / 10 + 3));
         }},
        // A copy that stopped part way, inside a line (a line of settings
        // whose value stands whole, the lines after it gone).
        {"cut inside a line", [](const test::TempProgDir& d, const std::string& f) {
             const std::string good = d.Read(f);
             size_t at = good.size() * 55 / 100;
             while (at < good.size() && (good[at - 1] == '\n' || good[at - 1] == '\r' || good[at] == '\r')) ++at;
             d.Write(f, good.substr(0, at));
         }},
        {"garbage", [](const test::TempProgDir& d, const std::string& f) { d.Write(f, Garbage()); }},
        {"empty", [](const test::TempProgDir& d, const std::string& f) { d.Write(f, ""); }},
        // Tests may run with every right: a folder in the file's place is
        // what no one can read as a file.
        {"unreadable", [](const test::TempProgDir& d, const std::string& f) {
             std::remove(d.File(f).c_str());
             d.Write(f + "/x", "");
         }},
    };
    return damages;
}

// A link to a device that never ends in the file's place: read whole, it
// would take the memory.
Damage NeverEnds() {
    return {kNeverEnds, [](const test::TempProgDir& d, const std::string& f) {
                std::remove(d.File(f).c_str());
                std::filesystem::create_symlink("/dev/zero", d.File(f));
            }};
}

// A key the writer writes once, written again after the operator's line:
// the first line's value is in force.
Damage KeyTwice(const std::string& line, const std::string& again, std::function<bool()> firstInForce) {
    return {"a key written twice",
            [line, again](const test::TempProgDir& d, const std::string& f) {
                std::string text = d.Read(f);
                const size_t at = text.find("\n" + line);
                ASSERT_NE(at, std::string::npos) << line;
                const size_t end = text.find('\n', at + 1);
                text.insert(end + 1, again + (text[end - 1] == '\r' ? "\r\n" : "\n"));
                d.Write(f, text);
            },
            // The lines without a comment after their value.
            {Trim(line).substr(0, Trim(line).find(' ')), Trim(again)},
            std::move(firstInForce)};
}

// Each file's key written twice: the operator's value first, another after it.
std::vector<Damage> KeysTwice(const std::string& file) {
    std::vector<Damage> damages;
    if (file == "Default.cfg") {
        damages.push_back(KeyTwice("  RefBodG540X=12.5", "  RefBodG540X=99", [] { return Glob.RefBodG[0].Pos.X == 12.5L; }));
        damages.push_back(KeyTwice("  VmaxX=20", "  VmaxX=44", [] { return Glob.AxisMaxSpeedIp1[0] == 20; }));
        damages.push_back(KeyTwice("  GLFrameInterval=100", "  GLFrameInterval=999", [] { return Glob.GLFrameInterval == 100; }));
        // The password: the machine builder's hash, then another key in clear.
        Damage password = KeyTwice("", "  CfgHeslo=jina", [] {
            return IsCfgPasswordHash(Glob.CfgHeslo) && !CfgPasswordMatches(Glob.CfgHeslo, "jina");
        });
        password.apply = [](const test::TempProgDir& d, const std::string& f) {
            std::string text = d.Read(f);
            const size_t at = text.find("\r\n", text.find("\r\n  CfgHeslo=$argon2") + 2);
            ASSERT_NE(at, std::string::npos);
            d.Write(f, text.insert(at + 2, "  CfgHeslo=jina\r\n"));
        };
        password.shown = {"CfgHeslo=jina", "CfgHeslo=$argon2id$"};
        damages.push_back(password);
    }
    if (file == "Gcode.gcfg")
        damages.push_back(KeyTwice("OfukOff='M15'                  M kod pro vypnuti ofuku", "OfukOff='M99'",
                                   [] { return GcodeCfg.OfukOff == "M15"; }));
    if (file == "Int/PlasmaPresets.ypp")
        damages.push_back(KeyTwice("Pr3Name=MOJE60", "Pr3Name=CIZI", [] { return Glob.PlasmaPresets[3].Name == "MOJE60"; }));
    if (file == kStats) damages.push_back(KeyTwice("  MtcCnt=7", "  MtcCnt=99", [] { return Rstatistic.MtcCnt == 7; }));
    if (file == "ToolMag1.tmp")
        damages.push_back(KeyTwice("AktTool=5", "AktTool=7", [] { return SpindleTool.AktTool != 7; }));
    if (file == kPlc) {
        // Taken in line order, the second P1 would become P2 and push every
        // later parameter one place on.
        damages.push_back(KeyTwice(" P1=12.5;DÉLKA", " P1=99;CIZI",
                                   [] { return RPlc.ParamValues[1] == "12.5" && RPlc.ParamValues[2].empty(); }));
        // The start-up event's block copied after it.
        Damage block = KeyTwice("EndStart", "Start\r\nSleep=5\r\n\r\nEndStart", [] {
            return RPlc.EventBodies.size() == 2 && RPlc.EventBodies[0] == "Sleep=100\r\n" &&
                   RPlc.EventBodies[1] == "Msg=Hotovo\r\n";
        });
        block.shown = {"10: Start", "6: Start"};
        damages.push_back(block);
    }
    if (file == "Img/dezazaverazir.ysf")
        damages.push_back(KeyTwice(" FormCol=3551275", " FormCol=255",
                                   [] { return CsValue(Glob.ColourSet, CsField::FormCol) == 3551275; }));
    if (file == "Int/TTypeDef.ytf") {
        damages.push_back(KeyTwice("  TypeName=Univerzální", "  TypeName=Cizí",
                                   [] { return ToolTypes[0].TypeName == "Univerzální"; }));
        // A second count would make the catalogue three types short.
        damages.push_back(KeyTwice("MillTypesCount=8", "MillTypesCount=5", [] {
            return MillTypesCount == 8 && ToolTypes.size() == 9 && ToolTypes[8].TypeName == "Sonda";
        }));
    }
    if (file == kLanguage)
        damages.push_back(KeyTwice("Msg11=Soubor", "Msg11=Cizí", [] { return Msg(11) == "Soubor"; }));
    return damages;
}

// ---- The configuration, the G-code settings, the plasma presets and the
// statistics: a cut at a line's end, a value that does not read, a value out
// of range, a file without read permission. ----

// A damage of one file only: the value of the line that starts with `key`
// (its indentation included) replaced, the rest of the line with it.
Damage ValueAfter(const char* name, const std::string& key, const std::string& damaged) {
    return {name, [key, damaged](const test::TempProgDir& d, const std::string& f) {
                std::string text = d.Read(f);
                size_t at = text.find("\n" + key);
                ASSERT_NE(at, std::string::npos) << key;
                at += 1 + key.size();
                text.replace(at, text.find_first_of("\r\n", at) - at, damaged);
                d.Write(f, text);
            }};
}

// The program's user when the tests run with every right: a file without
// read permission is one only another user cannot read.
constexpr uid_t kOtherUser = 65534;
constexpr const char* kNoReadPermission = "without read permission";

// What follows runs as the other user where the test has every right.
struct AsOtherUser {
    explicit AsOtherUser(bool on) : on_(on && geteuid() == 0) {
        if (on_) {
            EXPECT_EQ(seteuid(kOtherUser), 0);
        }
    }
    ~AsOtherUser() {
        if (on_) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }
    bool on_;
};

// Each file's own damages, with the operator's values they leave.
std::vector<Damage> OwnDamages(const std::string& file) {
    struct Values {
        const char* file;
        std::string key, notReading, outOfRange;
    };
    static const Values values[] = {
        {"Default.cfg", "  LimitX=", "12.5abc", "9e999"},
        {"Gcode.gcfg", "NasobitelSouradnic=", "'25.4abc'", "'9e999'"},
        {"Int/PlasmaPresets.ypp", "Pr3Feed=", "12.5abc", "-60"},
        {kStats, "  DistX=", "12.5abc", "9e999"},
    };
    std::vector<Damage> damages;
    for (const Values& v : values) {
        if (file != v.file) continue;
        // A copy that stopped after a whole line (40 % of the file).
        damages.push_back({"cut at a line's end", [](const test::TempProgDir& d, const std::string& f) {
                               const std::string good = d.Read(f);
                               d.Write(f, good.substr(0, good.find('\n', good.size() * 4 / 10) + 1));
                           }});
        damages.push_back(ValueAfter("a value that does not read", v.key, v.notReading));
        damages.push_back(ValueAfter("a value out of range", v.key, v.outOfRange));
        damages.push_back({kNoReadPermission, [](const test::TempProgDir& d, const std::string& f) {
                               // The other user may write everything but the file.
                               for (const auto& e : std::filesystem::recursive_directory_iterator(d.Path()))
                                   std::filesystem::permissions(e.path(), std::filesystem::perms::all);
                               std::filesystem::permissions(d.Path(), std::filesystem::perms::all);
                               std::filesystem::permissions(d.File(f), std::filesystem::perms::none);
                           }});
    }
    return damages;
}

// A value of 5,000 digits, which no field holds, in each file of numbers.
std::vector<Damage> OverLongValues(const std::string& file) {
    const struct {
        const char* file;
        std::string key;
        bool quoted;
    } values[] = {
        {"Default.cfg", "  LimitX=", false},
        {"Gcode.gcfg", "NasobitelSouradnic=", true},
        {"Int/PlasmaPresets.ypp", "Pr3Feed=", false},
        {kStats, "  DistX=", false},
    };
    std::vector<Damage> damages;
    for (const auto& v : values)
        if (file == v.file) {
            const std::string digits(5000, '7');
            damages.push_back(ValueAfter("a value over-long", v.key, v.quoted ? "'" + digits + "'" : digits));
        }
    return damages;
}

// A file read with one value damaged: every other value of the operator's is
// in force.
bool OtherValuesKept(const std::string& file) {
    if (file == "Default.cfg") return Glob.RefBodG[0].Pos.X == 12.5L && Glob.RefBodG[1].Pos.Y == -40.25L;
    if (file == "Gcode.gcfg") return GcodeCfg.OfukOff == "M15" && !GcodeCfg.KontrolaPoVymene;
    if (file == "Int/PlasmaPresets.ypp") return Glob.PlasmaPresets[3].Name == "MOJE60";
    if (file == kStats) return Rstatistic.StartCnt == 41 && Rstatistic.MtcCnt == 7;
    return true;
}

// One file at a time, so that the whole program can be split between
// processes: each case starts the program three times.
class StoredFiles : public ::testing::TestWithParam<size_t> {};

struct Case {
    const StoredFile& file;
    Damage damage;
};
void ExpectToldKeptAndTheLastGoodCopyAlive(const std::vector<Case>& cases);

TEST_P(StoredFiles, ADamagedFileIsToldKeptAndItsLastGoodCopySurvivesTwoStarts) {
    std::vector<Case> cases;
    const StoredFile& file = Files()[GetParam()];
    for (const Damage& damage : Damages()) {
        // A language file cut inside a line is what many editors save: the
        // program never writes it, and reads it to its end (its lines that
        // are gone keep the built-in texts).
        const std::string name = damage.name;
        if (file.file == kLanguage && (name == "truncated" || name == "cut inside a line")) continue;
        cases.push_back({file, damage});
    }
    // A work offset whose value does not read, or is beyond every number.
    if (file.file == "Default.cfg") {
        cases.push_back({file, ValueOf("work offset that does not read", "  RefBodG540X=12.5", "  RefBodG540X=12.5abc")});
        cases.push_back({file, ValueOf("work offset beyond every number", "  RefBodG541Y=-40.25", "  RefBodG541Y=9e999")});
    }
    // The settings lock's password key: a hash cut short (no password would
    // open the lock), garbage (it would be hashed as a password).
    if (file.file == "Default.cfg") {
        const auto password = [](const char* name, std::function<std::string(const std::string&)> damage) {
            return Damage{name, [damage](const test::TempProgDir& d, const std::string& f) {
                              std::string text = d.Read(f);
                              const size_t at = text.find("\r\n  CfgHeslo=$argon2");
                              ASSERT_NE(at, std::string::npos);
                              const size_t from = at + 13, end = text.find("\r\n", from);
                              text.replace(from, end - from, damage(text.substr(from, end - from)));
                              d.Write(f, text);
                          }};
        };
        cases.push_back({file, password("password hash cut short", [](const std::string& h) { return h.substr(0, 40); })});
        cases.push_back({file, password("password key of garbage", [](const std::string&) {
                             return std::string("\x01\x8f\x13\x7f\x02") + "ab\x05";
                         })});
    }
    // The PLC file: a command's value and a parameter that read as no number.
    if (file.file == kPlc) {
        cases.push_back({file, ValueOf("event line's value that is no number", "Sleep=100", "Sleep=nan")});
        cases.push_back({file, ValueOf("parameter beyond every number", " P1=12.5;DÉLKA", " P1=9e999;DÉLKA")});
    }
    for (const Damage& damage : OwnDamages(file.file)) cases.push_back({file, damage});
    ExpectToldKeptAndTheLastGoodCopyAlive(cases);
}

// The same for a key written twice, a file that never ends, and a value
// longer than any the writer writes.
TEST_P(StoredFiles, AKeyTwiceANeverEndingFileOrAnOverLongValueIsToldKeptAndItsLastGoodCopySurvivesTwoStarts) {
    std::vector<Case> cases;
    const StoredFile& file = Files()[GetParam()];
    cases.push_back({file, NeverEnds()});
    for (const Damage& damage : OverLongValues(file.file)) cases.push_back({file, damage});
    for (const Damage& damage : KeysTwice(file.file)) cases.push_back({file, damage});
    ExpectToldKeptAndTheLastGoodCopyAlive(cases);
}

void ExpectToldKeptAndTheLastGoodCopyAlive(const std::vector<Case>& cases) {
    const StyleHandlers wired = StyleHooks();
    const TCamStartServices cam = CamStartServices();
    for (const Case& c : cases) {
        const StoredFile& s = c.file;
        const Damage& damage = c.damage;
        {
            SCOPED_TRACE(std::string(s.name) + ", " + damage.name);
            test::TempProgDir dir;
            ReadingOperator op;
            OperatorScope scope(op);
            MakeProgramFolder(dir);
            const std::string path = dir.File(s.file);
            const std::string good = dir.Read(s.file);
            const std::string backup = s.backup.empty() ? std::string() : dir.Read(s.backup);
            damage.apply(dir, s.file);
            // Nothing of it can be read, nor kept as a copy.
            const bool folder = std::string(damage.name) == "unreadable" || std::string(damage.name) == kNeverEnds;
            const std::string damaged = folder ? std::string() : dir.Read(s.file);
            op.texts.clear();
            const bool otherUser = std::string(damage.name) == kNoReadPermission;

            {
                AsOtherUser as(otherUser);
                Start(dir.Path());
            }
            bool told = false;
            for (const std::string& t : op.texts)
                if (t.find(s.shown.empty() ? path : s.shown) != std::string::npos &&
                    t.find("Příčina: ") != std::string::npos && CzechCause(t))
                    told = true;
            EXPECT_TRUE(told) << "the message names the file and the cause: "
                              << (op.texts.empty() ? std::string("none") : op.texts.back());
            for (const std::string& line : damage.shown) {
                bool quoted = false;
                for (const std::string& t : op.texts) quoted = quoted || t.find(line) != std::string::npos;
                EXPECT_TRUE(quoted) << "the message quotes " << line;
            }
            if (damage.read) { EXPECT_TRUE(damage.read()) << "the value the start took"; }
            EXPECT_TRUE(ColoursReadable());
            const auto kept = [&] {
                return folder ? FileExists(path) || FileExists(path + ".damaged")
                              : dir.Exists(s.file + ".damaged") && dir.Read(s.file + ".damaged") == damaged;
            };
            EXPECT_TRUE(kept()) << "the damaged file is kept";
            if (std::string(damage.name) == kNeverEnds) {
                EXPECT_TRUE(std::filesystem::is_symlink(path + ".damaged")) << "what never ends is kept aside";
            }
            if (std::string(damage.name).rfind("a value", 0) == 0 || damage.read) {
                EXPECT_TRUE(OtherValuesKept(s.file)) << "the operator's other values";
            }
            // The configuration names the PLC file whatever became of it:
            // a name dropped would switch the PLC off for good.
            const auto plcNamed = [&] {
                const std::string line = std::string("\r\n  PLCCFG=") + kPlc + "\r\n";
                return dir.Read("Default.cfg").find(line) != std::string::npos &&
                       dir.Read("Default.bak").find(line) != std::string::npos;
            };
            {
                AsOtherUser as(otherUser);
                SaveAndEnd(dir.Path());
            }
            if (!s.backup.empty()) { EXPECT_TRUE(dir.Read(s.backup) == backup) << "the last good copy"; }
            if (s.file != "Default.cfg") { EXPECT_TRUE(plcNamed()); }

            for (int start = 2; start <= 3; ++start) {
                EXPECT_EQ(test::InNewProcess([&] {
                              if (otherUser && geteuid() == 0 && seteuid(kOtherUser) != 0) return false;
                              Start(dir.Path());
                              const bool readable = ColoursReadable();
                              SaveAndEnd(dir.Path());
                              return readable;
                          }),
                          0)
                    << "the colours at start " << start;
                if (s.file != "Default.cfg") { EXPECT_TRUE(plcNamed()) << "start " << start; }
                if (!s.backup.empty()) {
                    EXPECT_TRUE(dir.Read(s.backup) == backup) << "the last good copy, start " << start;
                }
                EXPECT_TRUE(kept()) << "start " << start;
                if (s.neverWritten && !folder) {
                    EXPECT_TRUE(dir.Read(s.file) == damaged) << "rewritten by start " << start;
                }
            }
            (void)good;
        }
    }
    StyleHooks() = wired;
    CamStartServices() = cam;
}

INSTANTIATE_TEST_SUITE_P(EachFile, StoredFiles, ::testing::Range<size_t>(0, Files().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             for (const char c : std::string(Files()[info.param].name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

// Files written the usual way, by the program or by an editor, read clean
// at every start: nothing told, nothing kept aside, the value in force; the
// backup is the file's copy after a normal end, as from any file read clean.
TEST(StoredFilesRead, FilesWrittenTheUsualWayReadCleanAtTwoStarts) {
    const struct {
        const char* name;
        const char* file;
        std::function<void(const test::TempProgDir&)> write;
        std::function<bool()> read;
    } cases[] = {
        // How many editors save a file; the program never writes this one.
        {"a last line without its end", kLanguage,
         [](const test::TempProgDir& d) { d.Write(kLanguage, d.Read(kLanguage) + "Msg100=Text dílny"); },
         [] { return Msg(100) == "Text dílny"; }},
        // A configuration saved without a settings password by a writer that
        // wrote the key all the same.
        {"an empty password key", "Default.cfg",
         [](const test::TempProgDir& d) {
             std::string text = d.Read("Default.cfg");
             const size_t from = text.find("\r\n  CfgHeslo=$argon2") + 13;
             text.erase(from, text.find("\r\n", from) - from);
             d.Write("Default.cfg", text);
             d.Write("Default.bak", text);
         },
         [] { return Glob.CfgHeslo.empty() && Glob.RefBodG[0].Pos.X == 12.5L; }},
        // The shipped style as the program wrote every style file before it
        // wrote each key once: "StatBarCol" and "StatBarTextCol" again, with
        // the values of "StatbarCol" and "StatbarTextCol".
        {"a style with the status bar's keys twice, as written before", "Img/dezazaverazir.ysf",
         [](const test::TempProgDir& d) {
             d.Write("Img/dezazaverazir.ysf", Replaced(d.Read("Img/dezazaverazir.ysf"), "\r\n BtnBevel=",
                                                       "\r\n StatBarCol=2893603\r\n StatBarTextCol=14210256"
                                                       "\r\n BtnBevel="));
         },
         [] { return CsValue(Glob.ColourSet, CsField::StatbarCol) == 2893603; }},
        {"a style as the program writes it now", "Img/dezazaverazir.ysf",
         [](const test::TempProgDir& d) { d.Write("Img/dezazaverazir.ysf", StyleFileText(ShippedColourSet())); },
         [] {
             return CsValue(Glob.ColourSet, CsField::StatbarCol) == 2893603 &&
                    CsValue(Glob.ColourSet, CsField::StatbarTextCol) == 14210256;
         }},
    };
    const StyleHandlers wired = StyleHooks();
    const TCamStartServices cam = CamStartServices();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempProgDir dir;
        ReadingOperator op;
        OperatorScope scope(op);
        MakeProgramFolder(dir);
        c.write(dir);
        const std::string path = dir.File(c.file);
        const auto clean = [&] {
            for (const std::string& t : op.texts)
                if (t.find(path) != std::string::npos) return false;
            return !dir.Exists(std::string(c.file) + ".damaged") && !ReadDamagedThisRun(path);
        };
        op.texts.clear();
        Start(dir.Path());
        EXPECT_TRUE(clean()) << (op.texts.empty() ? std::string() : op.texts.back());
        EXPECT_TRUE(c.read());
        SaveAndEnd(dir.Path());
        EXPECT_EQ(test::InNewProcess([&] {
                      op.texts.clear();
                      Start(dir.Path());
                      const bool ok = clean() && c.read();
                      SaveAndEnd(dir.Path());
                      return ok;
                  }),
                  0)
            << "the second start";
        EXPECT_TRUE(clean());
    }
    StyleHooks() = wired;
    CamStartServices() = cam;
}

// A configuration read damaged, as far as it was read, says to save the
// settings at the program's end and names no digital unit; one answers at 4.
// Neither the start-up, which writes the units found into the file, nor the
// program's end writes it: the file stays as it was read, byte for byte,
// and its backup is the good copy.
TEST(StoredFilesRead, AConfigurationReadDamagedIsWrittenNeitherAtTheStartNorAtTheEnd) {
    test::TempProgDir dir;
    ReadingOperator op;
    OperatorScope scope(op);
    MakeProgramFolder(dir);
    const std::string good = dir.Read("Default.cfg");
    ASSERT_TRUE(dir.Read("Default.bak") == good);
    // The ring as the start-up sizes it, emptied: the skips are read from it.
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(5000);
    // Cut inside a line of the SETUP block, after the program-end save's key.
    const size_t cutAt = good.find("\r\n  UseGL=") + 6;
    ASSERT_GT(cutAt, good.find("\r\n  AutoSaveCfgProgEnd=TRUE\r\n"));
    const std::string cut = good.substr(0, cutAt);
    ASSERT_NE(cut.find("\r\n  DIo1Adr=N\r\n"), std::string::npos);
    dir.Write("Default.cfg", cut);
    op.texts.clear();

    Start(dir.Path(), [] { HwList[4] = {'4', "YKC Io24 v1.0", 6}; });

    ASSERT_EQ(op.texts.size(), 1u);
    EXPECT_NE(op.texts[0].find(dir.File("Default.cfg")), std::string::npos) << op.texts[0];
    EXPECT_EQ(dir.Read("Default.cfg.damaged"), cut);
    EXPECT_TRUE(dir.Read("Default.cfg") == cut) << "written by the start-up";
    EXPECT_TRUE(dir.Read("Default.bak") == good) << "the backup after the start-up";
    EXPECT_TRUE(test::Logged("Err:Write HW List to CFG skipped (" + dir.File("Default.cfg") +
                             "), the file was read damaged"));
    ASSERT_EQ(Glob.AutoSaveCfgProgEnd, 1) << "read from the damaged file";

    EXPECT_TRUE(MainFormClose());

    EXPECT_TRUE(dir.Read("Default.cfg") == cut) << "written by the program's end";
    EXPECT_TRUE(dir.Read("Default.bak") == good) << "the backup after the program's end";
    EXPECT_EQ(dir.Read("Default.cfg.damaged"), cut);
    EXPECT_TRUE(test::Logged("Err:MachineParam AutoSaveProgEnd skipped (" + dir.File("Default.cfg") +
                             "), the file was read damaged"));
}

// A magazine file gone at a later start, on a machine whose magazine keeps
// its state in the files: kept aside whole by the start before (it never
// ended, a folder stood in its place) or removed by hand. The state awaits
// the operator and the machine is locked, so each start says why, as for a
// damaged file: the file, the cause, the copy kept aside, the last good one
// and the way out; the state is taken from the next file, and the last good
// copies survive. A new installation has no magazine file at all: nothing
// is told there, and the files a tool change writes read clean at the next
// start.
TEST(StoredFilesRead, AMagazineFileGoneAtALaterStartIsToldAtEachStart) {
    const auto aside = [](const test::TempProgDir& d, bool folder) {
        const std::string f = d.File("ToolMag1.tmp");
        std::remove(f.c_str());
        if (folder)
            d.Write("ToolMag1.tmp/x", "");
        else
            std::filesystem::create_symlink("/dev/zero", f);
    };
    const struct {
        const char* name;
        std::function<void(const test::TempProgDir&)> damage;
        const char* kept;  // the copy the message names; empty: none
    } cases[] = {
        {"kept aside, it never ended", [&](const test::TempProgDir& d) { aside(d, false); }, "ToolMag1.tmp.damaged"},
        {"kept aside, a folder in its place", [&](const test::TempProgDir& d) { aside(d, true); }, "ToolMag1.tmp.damaged"},
        {"removed by hand", [](const test::TempProgDir& d) { std::remove(d.File("ToolMag1.tmp").c_str()); }, ""},
    };
    const StyleHandlers wired = StyleHooks();
    const TCamStartServices cam = CamStartServices();
    // The program's end with nothing taken in: no tool change, the lock holds.
    const auto end = [](const test::TempProgDir& d) {
        EXPECT_TRUE(MainFormClose());
        SaveStatistic(Rstatistic, d.Path() + kStats);
    };
    const auto withMagazine = [](const test::TempProgDir& d) {
        for (const char* f : {"Default.cfg", "Default.bak"})
            d.Write(f, Replaced(d.Read(f), "  AutomatickaVymena=FALSE\r\n", "  AutomatickaVymena=TRUE\r\n"));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempProgDir dir;
        ReadingOperator op;
        OperatorScope scope(op);
        MakeProgramFolder(dir);
        withMagazine(dir);
        const std::string path = dir.File("ToolMag1.tmp");
        dir.Write("ToolMag1.tmp.bak", dir.Read("ToolMag1.tmp"));
        const std::string good = dir.Read("ToolMag2.tmp");
        c.damage(dir);
        Start(dir.Path());
        end(dir);
        ASSERT_FALSE(std::filesystem::exists(path)) << "the place stays empty";
        for (int start = 2; start <= 3; ++start) {
            // The message, and the state taken from the next file, awaiting the operator.
            const auto toldAndWaiting = [&] {
                op.texts.clear();
                Start(dir.Path());
                bool told = false;
                for (const std::string& t : op.texts)
                    told = told || (t.find(path + "\r\n") != std::string::npos && CzechCause(t) &&
                                    t.find("Příčina: soubor neexistuje") != std::string::npos &&
                                    t.find(c.kept) != std::string::npos &&
                                    t.find("Poslední dobrá kopie zůstává: ToolMag1.tmp.bak") != std::string::npos &&
                                    t.find("Program převzal stav zásobníku ze souboru ToolMag2.tmp.") != std::string::npos &&
                                    t.find("Stroj je zablokován, dokud stav nepotvrdíte tlačítkem OK ve správci "
                                           "nástrojů.") != std::string::npos);
                const bool taken = ToolMagStateAwaitsOperator && SpindleTool.AktTool == 5 &&
                                   Glob.RVymenaNastroje.ToolsNotes[5] == "fréza 6 mm";
                if (!told || !taken)
                    std::fprintf(stderr, "told %d, taken %d: %s\n", told, taken,
                                 op.texts.empty() ? "no message" : op.texts.back().c_str());
                end(dir);
                return told && taken;
            };
            EXPECT_EQ(test::InNewProcess(toldAndWaiting), 0)
                << "start " << start;
            EXPECT_TRUE(dir.Read("ToolMag1.tmp.bak") == good && dir.Read("ToolMag2.tmp.bak") == good &&
                        dir.Read("ToolMag2.tmp") == good)
                << "the last good copies, start " << start;
            EXPECT_EQ(std::filesystem::exists(path + ".damaged"), *c.kept != '\0') << "start " << start;
        }
    }

    SCOPED_TRACE("a new installation");
    test::TempProgDir dir;
    ReadingOperator op;
    OperatorScope scope(op);
    MakeProgramFolder(dir);
    withMagazine(dir);
    for (const char* f : ToolMagFileNames) std::remove(dir.File(f).c_str());
    std::remove(dir.File("ToolMag2.tmp.bak").c_str());
    const auto clean = [&] {
        for (const std::string& t : op.texts)
            if (t.find("ToolMag") != std::string::npos) return false;
        for (const char* f : ToolMagFileNames)
            if (dir.Exists(std::string(f) + ".damaged")) return false;
        return !ToolMagStateAwaitsOperator;
    };
    op.texts.clear();
    Start(dir.Path());
    EXPECT_TRUE(clean()) << (op.texts.empty() ? std::string() : op.texts.back());
    // The operator's first tool in the spindle, kept by the change.
    SpindleTool.AktTool = 3;
    KeepToolMagFiles();
    end(dir);
    EXPECT_EQ(test::InNewProcess([&] {
                  op.texts.clear();
                  Start(dir.Path());
                  const bool ok = clean() && ToolMagStateTaken && SpindleTool.AktTool == 3;
                  end(dir);
                  return ok;
              }),
              0)
        << "the second start";
    StyleHooks() = wired;
    CamStartServices() = cam;
}

}  // namespace
}  // namespace tolvex
