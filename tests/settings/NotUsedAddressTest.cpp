#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "comm/HwLink.h"
#include "base/Operator.h"
#include "config/ConfigFile.h"
#include "config/GlobDefaults.h"
#include "lang/CzechLanguage.h"
#include "lang/FormTextKeys.h"
#include "lang/LanguageFile.h"
#include "lang/LanguageSections.h"
#include "lang/NamedTexts.h"
#include "support/ScriptedOperator.h"
#include "support/ShippedData.h"
#include "support/TempProgDir.h"
#include "settings/dialog/ParamEdit.h"
#include "settings/SettingPages.h"
#include "settings/style/ConfigDialogLanguageKeys.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;

// The shipped English file's line for the not-used entry, alone in its
// section: the file's other texts of the dialog would outlive the test.
std::string ShippedEnglishNotUsedLine() {
    const std::string file = test::ShippedFile("languages/en/LangTolvMill.ini");
    const size_t at = file.find("\nStrCBoxUnused=");
    if (at == std::string::npos) return "[YarvilConfigDg]\r\n";
    return "[YarvilConfigDg]\r\n" + file.substr(at + 1, file.find('\n', at + 1) - at);
}

// The shipped configuration with one optional unit fitted (DIO 1 at
// address 3, plugged on the simulated link): every other optional unit is
// stored as not used.
class NotUsedAddress : public test::HwLinkTest {
protected:
    void SetUp() override {
        InitParam();
        HwLinkTest::SetUp();
        std::string cfg = test::ShippedFile("Default.cfg");
        const size_t at = cfg.find("DIo1Adr=N");
        ASSERT_NE(at, std::string::npos);
        cfg[at + 8] = '3';
        dir.Write("Machine.cfg", cfg);
        dir.Write("Img/dezazaverazir.ysf", "");
        dir.Write("Logs/Keep", "");
        link.sim.Edit([](sim::UnitSim& s) { s.AddUnit('3').version = "Io24 v1.3"; });
    }
    void TearDown() override {
        StrCBoxUnused = builtIn;
        ClearNamedTexts();
        ClearLanguageSections();
        ResetTextTables();
    }

    // The program folder's language file, read by the start-up's own step.
    void LoadLanguage(const std::string& text) {
        fs::create_directories(dir.File("Language"));
        dir.Write(LanguageFileName, text);
        RegisterConfigDialogLanguageKeys();
        ASSERT_EQ(LoadLanguageFile(dir.Path()), LanguageFileResult::Loaded);
    }

    // Reads a configuration file and opens the dialog on it, which polls the
    // units it names; returns what the units received.
    std::vector<std::string> ReadAndOpen(const std::string& file) {
        OperatorScope scope(op);
        FileToParam(dir.File(file));
        // The shipped file's link times are a real machine's.
        Glob.TimeoutCmd = Glob.TimeoutPosition = Glob.TimeoutExchange = Glob.TimeoutHalt = 20;
        Glob.ErrorMaxAtempts = 1;
        link.sim.ClearLog();
        controls.clear();
        FillPageItems(controls);
        ParamToEdit(controls);
        return link.sim.Received();
    }

    const std::string builtIn = StrCBoxUnused;
    test::TempProgDir dir;
    test::ScriptedOperator op;
    TConfigControls controls;
};

// A translation shows the not-used entry in its own words, but the stored
// configuration and the units the program talks to stay those of the
// built-in texts: a file whose text starts with another letter than N once
// made every stored N an address.
TEST_F(NotUsedAddress, TheLanguageChangesNeitherTheStoredFileNorTheUnitsAddressed) {
    const struct {
        const char* name;
        std::string languageFile;  // empty: the built-in Czech texts
        const char* shown;
    } cases[] = {
        {"built-in", "", "Nepoužito"},
        {"shipped English", ShippedEnglishNotUsedLine(), "Unused"},
        {"lower case", "[YarvilConfigDg]\r\nStrCBoxUnused=absent\r\n", "absent"},
    };
    std::string czechFile;
    std::vector<std::string> czechUnits;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StrCBoxUnused = builtIn;
        if (!c.languageFile.empty()) LoadLanguage(c.languageFile);

        const std::vector<std::string> units = ReadAndOpen("Machine.cfg");
        ASSERT_EQ(controls["CBoxIp2Adr"].items.size(), 9u);
        EXPECT_EQ(controls["CBoxIp2Adr"].items[8], c.shown);
        EXPECT_EQ(controls["CBoxIp2Adr"].index, 8);
        EXPECT_EQ(controls["CBoxDIO1Adr"].index, 3);
        EXPECT_EQ(controls["EditVerDIO1"].text, "Io24 v1.3");
        // Only the main unit and the fitted DIO are asked.
        for (const std::string& line : units)
            EXPECT_TRUE(line.rfind("!0", 0) == 0 || line.rfind("!3", 0) == 0) << line;
        EXPECT_NE(std::find(units.begin(), units.end(), "!3?"), units.end());

        // OK stores the dialog; the file written reads back to the same units.
        {
            OperatorScope scope(op);
            EXPECT_TRUE(EditToParam(controls).empty());
        }
        EXPECT_EQ(Glob.Ip2Adr, 'N');
        ASSERT_TRUE(ParamToFile(dir.File("Stored.cfg")));
        const std::string stored = dir.Read("Stored.cfg");
        EXPECT_NE(stored.find("  Ip2Adr=N\r\n"), std::string::npos);
        EXPECT_NE(stored.find("  DIo1Adr=3\r\n"), std::string::npos);
        EXPECT_NE(stored.find("  IndepZHgtAdr=N\r\n"), std::string::npos);
        EXPECT_EQ(ReadAndOpen("Stored.cfg"), units);

        if (czechFile.empty()) {
            czechFile = stored;
            czechUnits = units;
            continue;
        }
        // Byte for byte (the whole file would flood the report).
        EXPECT_TRUE(stored == czechFile) << "the stored file differs from the built-in texts' one";
        EXPECT_EQ(units, czechUnits);
    }
}

// A stored file from before holds N for a unit that is not fitted, in any
// letter case; it reads as not fitted under a translation too.
TEST_F(NotUsedAddress, AnOlderFileReadsAsNotFittedUnderATranslation) {
    LoadLanguage("[YarvilConfigDg]\r\nStrCBoxUnused=Unused\r\n");
    for (const char* value : {"N", "n"}) {
        std::string cfg = dir.Read("Machine.cfg");
        const size_t at = cfg.find("Ip3Adr=N");
        ASSERT_NE(at, std::string::npos);
        cfg.replace(at, 8, std::string("Ip3Adr=") + value);
        dir.Write("Older.cfg", cfg);
        ReadAndOpen("Older.cfg");
        EXPECT_EQ(Glob.Ip3Adr, 'N') << value;
        EXPECT_EQ(controls["CBoxIp3Adr"].index, 8) << value;
    }
}

}  // namespace
}  // namespace tolvex
