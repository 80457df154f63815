// Every file the program keeps and rewrites, damaged in each way a disk or a
// cut copy damages it, in a program folder made of the shipped data: the
// start tells the file and the cause, the damaged file is kept, the last
// good copy survives two further starts (each a process of its own) and
// their saves, and the colours stay readable throughout.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base/MsgTable.h"
#include "base/Operator.h"
#include "base/StartVars.h"
#include "cam/ToolTypes.h"
#include "cam/ToolTypeFile.h"
#include "comm/units/HwCfgAddresses.h"
#include "comm/units/HwList.h"
#include "config/CfgText.h"
#include "config/ConfigFile.h"
#include "config/Glob.h"
#include "config/GlobDefaults.h"
#include "config/StyleStep.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "job/program/GcodeCfg.h"
#include "lang/StyleFile.h"
#include "mainwindow/Shutdown.h"
#include "platform/FileOps.h"
#include "settings/ConfigApply.h"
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

// A start of the program as far as its stored files go, in the start-up's
// order, and the saves that follow (OK of the configuration with "save
// settings on change", the statistics, the magazine after a tool change).
// The units that answered the start's query go into the hardware list
// before their addresses are written into the configuration.
void Start(const std::string& folder, const std::function<void()>& unitsAnswered = {}) {
    test::ResetToProgramStart();
    // The wiring's style reader; the forms' walk is the colour set itself here.
    StyleHooks().readStyleFile = [](const std::string& file, TColourSet& set) { return ReadStyleFile(file, set); };
    StyleHooks().applyToAllForms = nullptr;
    Glob.ProgDir = folder;
    StartVars.CfgPath = folder;
    StartVars.CfgName = "Default.cfg";
    InitGlobalCfg();
    InitHwList();
    if (unitsAnswered) unitsAnswered();
    InitParam();
    InitToolType();
    FileToToolType(folder + "Int/TTypeDef.ytf");
    const std::string cfg = folder + "Default.cfg";
    FileToParam(cfg, ReadCfgText(cfg));
    WriteHwAddressesToCfg(cfg);
    InitStatistic(Rstatistic, 45000.5);
    ReadStatistic(Rstatistic, folder + kStats);
    LoadGcodeCfg();
    TakeToolMagFiles();
}

void Save(const std::string& folder) {
    Glob.AutoSaveCfgChange = 1;
    SaveChangedConfiguration();
    SaveStatistic(Rstatistic, folder + kStats);
    KeepToolMagFiles();
}

// The shipped program folder, with the files the program writes for itself
// written by it from a run on the shipped ones, and a backup of each file
// that keeps one.
void MakeProgramFolder(const test::TempProgDir& dir) {
    for (const char* f : {"Default.cfg", "Gcode.gcfg", "Img/dezazaverazir.ysf", "Int/TTypeDef.ytf"})
        dir.Write(f, test::ShippedFile(f));
    dir.Write("Default.bak", test::ShippedFile("Default.cfg"));
    dir.Write("Gcode.gcfg.bak", test::ShippedFile("Gcode.gcfg"));
    dir.Write("Logs/.keep", "");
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
};

struct Damage {
    const char* name;
    std::function<void(const test::TempProgDir&, const std::string& file)> apply;
};

std::string Garbage() {
    std::string g;
    for (int i = 0; i < 3000; ++i) g += static_cast<char>((i * 7919 + 13) % 251 + 1);
    return g;
}

TEST(StoredFiles, ADamagedFileIsToldKeptAndItsLastGoodCopySurvivesTwoStarts) {
    const StyleHandlers wired = StyleHooks();
    const StoredFile files[] = {
        {"configuration", "Default.cfg", "Default.bak", false},
        {"G-code settings", "Gcode.gcfg", "Gcode.gcfg.bak", false},
        {"style", "Img/dezazaverazir.ysf", "", true},
        {"statistics", kStats, std::string(kStats) + ".bak", false},
        {"tool types", "Int/TTypeDef.ytf", "", true},
        {"magazine and its tools", "ToolMag1.tmp", "ToolMag2.tmp.bak", false},
    };
    const Damage damages[] = {
        {"truncated", [](const test::TempProgDir& d, const std::string& f) {
             const std::string good = d.Read(f);
             d.Write(f, good.substr(0, good.size() * 4 / 10 + 3));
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
    for (const StoredFile& s : files) {
        for (const Damage& damage : damages) {
            SCOPED_TRACE(std::string(s.name) + ", " + damage.name);
            test::TempProgDir dir;
            ReadingOperator op;
            OperatorScope scope(op);
            MakeProgramFolder(dir);
            const std::string path = dir.File(s.file);
            const std::string good = dir.Read(s.file);
            const std::string backup = s.backup.empty() ? std::string() : dir.Read(s.backup);
            damage.apply(dir, s.file);
            const bool folder = std::string(damage.name) == "unreadable";
            const std::string damaged = folder ? std::string() : dir.Read(s.file);
            op.texts.clear();

            Start(dir.Path());
            bool told = false;
            for (const std::string& t : op.texts)
                if (t.find(path) != std::string::npos && t.find(Msg(431) + " ") != std::string::npos) told = true;
            EXPECT_TRUE(told) << "the message names the file and the cause";
            EXPECT_TRUE(ColoursReadable());
            const auto kept = [&] {
                return folder ? FileExists(path) || FileExists(path + ".damaged")
                              : dir.Exists(s.file + ".damaged") && dir.Read(s.file + ".damaged") == damaged;
            };
            EXPECT_TRUE(kept()) << "the damaged file is kept";
            Save(dir.Path());
            if (!s.backup.empty()) { EXPECT_TRUE(dir.Read(s.backup) == backup) << "the last good copy"; }

            for (int start = 2; start <= 3; ++start) {
                EXPECT_EQ(test::InNewProcess([&] {
                              Start(dir.Path());
                              const bool readable = ColoursReadable();
                              Save(dir.Path());
                              return readable;
                          }),
                          0)
                    << "the colours at start " << start;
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
}

// A configuration read damaged, as far as it was read, says to save the
// settings at the program's end and names no digital unit; one answers at 4.
// Neither the start-up, which writes the units found into the file, nor the
// program's end writes it: the file stays as it was read, byte for byte,
// and its backup is the good copy.
TEST(StoredFiles, AConfigurationReadDamagedIsWrittenNeitherAtTheStartNorAtTheEnd) {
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

}  // namespace
}  // namespace tolvex
