// The shipped data/Default.cfg is what the writer makes of the defaults, with
// the link pointed at the simulated units on this machine (LAN, port 5100,
// the port the README's run command starts them on), the work zero below
// the top of Z's travel, the machine builder's settings-lock password, a
// default feed, rapids at the axes' speed, the layers switched on at a
// load and the configuration saved on the settings' OK and at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/TextHelpers.h"
#include "config/CfgPassword.h"
#include "config/CfgTestFiles.h"
#include "config/ConfigFile.h"
#include "config/DefaultRecord.h"

namespace tolvex {
namespace {

void ApplyShippedSettings() {
    Glob.ComPort = "LAN";
    Glob.ComTransport = 3;
    Glob.LanNameIP = "127.0.0.1";
    Glob.LanPort = 5100;
    // The value every file gets once read (held within 4..64).
    Glob.PackLen = 4;
    // A job runs as shipped: a loaded job's layers run, and a program without
    // feed words moves at 10 mm/s (the unit refuses the default 0).
    Glob.OnLoadOn = 1;
    Glob.DefaultPosuv = 10;
    // Rapids at the axes' own speed (VmaxX..Z), not slower than the cut.
    Glob.DefaultRychloposuv = 20;
    // The demo's work zero lies 20 mm below the top of Z's travel, so that a
    // job's travel heights above the material stay inside it.
    Glob.RefBodGlob.Z = -20;
    // What the operator sets and confirms is there at the next start.
    Glob.AutoSaveCfgChange = Glob.AutoSaveCfgProgEnd = 1;
    // The demo homes at every start: no job starts before homing succeeded.
    Glob.RequireRefMoveOk = 1;
}

std::string ShippedPath() {
    const char* data = std::getenv("TOLVEX_TEST_DATA");
    return std::string(data ? data : "data") + "/Default.cfg";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The password line holds a salted hash, different on every writing.
std::string WithoutPassword(const std::string& text, std::string* line = nullptr) {
    const size_t at = text.find("  CfgHeslo=");
    if (at == std::string::npos) return text;
    const size_t end = text.find("\r\n", at);
    if (line) *line = text.substr(at, end - at);
    return text.substr(0, at) + text.substr(end);
}

TEST(DefaultCfg, ShippedFileIsWhatTheWriterMakesOfTheDefaults) {
    // The data folders are written empty: their users take an empty one as
    // the program folder of the installation.
    test::ResetToDefaults("");
    ApplyShippedSettings();
    // The tests keep the log's policies off; the file ships their defaults.
    Glob.ImedSysLogSave = Glob.ImedSysLogFlush = Glob.ImedPlcLogSave = Glob.ImedPlcLogFlush = 3;
    const std::string shipped = ReadFile(ShippedPath());
    std::string passwordLine;
    const std::string shippedRest = WithoutPassword(shipped, &passwordLine);
    // The defaults hold no password, and the writer writes no key without
    // one: the shipped file holds the machine builder's.
    ASSERT_FALSE(passwordLine.empty()) << "the shipped file holds a password";
    Glob.CfgHeslo = passwordLine.substr(11);
    const std::string expected = FormatMachinePart() + FormatSetupBlock(true);
    if (WithoutPassword(expected) != shippedRest) {
        // Keeps the shipped password line, so that regenerating does not change it.
        Glob.CfgHeslo = passwordLine.empty() ? HashCfgPassword("TOLVEX") : passwordLine.substr(11);
        const std::string fresh = FormatMachinePart() + FormatSetupBlock(true);
        const std::string out = std::filesystem::current_path().string() + "/Default.cfg.expected";
        std::ofstream(out, std::ios::binary) << fresh;
        test::QuietLog();
        FAIL() << "data/Default.cfg differs from the writer's output; after checking the change: cp " << out << " "
               << ShippedPath();
    }
    test::QuietLog();
    EXPECT_TRUE(CfgPasswordMatches(passwordLine.substr(11), "TOLVEX"));
}

TEST(DefaultCfg, ReadingTheShippedFileGivesTheDefaultRecord) {
    test::TempProgDir dir;
    dir.Write("Default.cfg", ReadFile(ShippedPath()));
    dir.Write("Img/dezazaverazir.ysf", "");
    // The file switches the log's saving on: give it its folder.
    dir.Write("Logs/.keep", "");
    test::ResetToDefaults(dir.Path());
    ApplyShippedSettings();
    const auto expected = test::RowValues(true, true);
    const auto layers = Glob.Layer;

    test::ResetToDefaults(dir.Path());
    FileToParam(dir.File("Default.cfg"));
    EXPECT_EQ(Glob.ImedSysLogSave, 3);
    test::QuietLog();
    const auto read = test::RowValues(true, true);
    for (const auto& [key, value] : expected) {
        // The data folders: below.
        if (key == "CfgHeslo" || key.rfind("Imed", 0) == 0 || key.rfind("DataDir", 0) == 0) continue;
        // Input names too come back as written ("Intr0", not "INTR0").
        EXPECT_EQ(read.at(key), value) << key;
    }
    EXPECT_EQ(Glob.ComTransport, 3);
    // The shipped file names no folder: the users take the program folder.
    EXPECT_EQ(Glob.DataDir2D, "");
    EXPECT_EQ(Glob.DataDir3D, "");
    for (int n = 1; n <= LayerCount; ++n) {
        EXPECT_EQ(Glob.Layer[n].Show, layers[n].Show) << n;
        EXPECT_EQ(Glob.Layer[n].Color, layers[n].Color) << n;
    }
    EXPECT_TRUE(CfgPasswordMatches(Glob.CfgHeslo, "tolvex"));
}

// A file from before the data folders were kept (or whose lines were taken
// out by hand) names no folder, and the save that follows names none either:
// the program folder of this installation is no setting of the file's.
TEST(DefaultCfg, AFileWithoutTheDataFoldersIsWrittenWithoutThemFilledIn) {
    test::TempProgDir dir;
    std::string file = ReadFile(ShippedPath());
    for (const char* line : {"  DataDir2D=\r\n", "  DataDir3D=\r\n"}) {
        const size_t at = file.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        file.erase(at, std::string(line).size());
    }
    dir.Write("Default.cfg", file);
    dir.Write("Img/dezazaverazir.ysf", "");
    dir.Write("Logs/.keep", "");
    test::ResetToDefaults(dir.Path());
    FileToParam(dir.File("Default.cfg"));
    test::QuietLog();

    ParamToFile(dir.File("Default.cfg"));

    const std::string written = dir.Read("Default.cfg");
    EXPECT_NE(written.find("\r\n  DataDir2D=\r\n  DataDir3D=\r\n"), std::string::npos);
    EXPECT_EQ(written.find(dir.Path()), std::string::npos);
}

}  // namespace
}  // namespace tolvex
