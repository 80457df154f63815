#include "lang/HelpTexts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/ErrorSink.h"
#include "config/Glob.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

using Lines = std::vector<std::string>;

struct CodesSeen final : ErrorSink {
    void AddErrorToStats(int code, const std::string&) override { codes.push_back(code); }
    std::vector<int> codes;
};

class HelpTexts : public testing::Test {
protected:
    void SetUp() override { ClearHelpTexts(); }
    void TearDown() override { ClearHelpTexts(); }
    test::TempProgDir dir;
};

// Names as the file system has them, in whatever case; the memo the view
// dialog shows as well as the configuration dialog's.
TEST_F(HelpTexts, LanguageFilesReplaceTheirMemosWholeInAnyCase) {
    SetHelpText("MemoHelpPlc", {"from HelpFile/", "second line"});
    SetHelpText("MemoHelpVstupy", {"stays"});
    dir.Write("LANGUAGE/helpplc.TXT", "Plc help\r\nline two\r\n");
    dir.Write("LANGUAGE/ViewDg.txt", "Layers\n");
    dir.Write("LANGUAGE/HelpDIO.txt", "Digital I/O\n");

    EXPECT_TRUE(LoadLanguageHelpTexts(Glob.ProgDir));

    EXPECT_EQ(HelpText("MemoHelpPlc"), (Lines{"Plc help", "line two"}));
    EXPECT_EQ(HelpText("MemoViewDg"), Lines{"Layers"});
    EXPECT_EQ(HelpText("MemoHelpExtDIO"), Lines{"Digital I/O"});
    EXPECT_EQ(HelpText("MemoHelpVstupy"), Lines{"stays"});
    EXPECT_TRUE(HelpText("MemoHelpScale").empty());
}

// An unreadable file stops the loading: the files before it are taken, the
// ones after it skipped.
TEST_F(HelpTexts, AnUnreadableFileSkipsTheRest) {
    dir.Write("Language/HelpView.txt", "first\n");
    std::filesystem::create_directories(dir.File("Language/HelpVystupy.txt"));
    dir.Write("Language/HelpScale.txt", "after\n");
    CodesSeen errors;
    InstallErrorSink(&errors);
    const bool ok = LoadLanguageHelpTexts(Glob.ProgDir);
    InstallErrorSink(nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(errors.codes, std::vector<int>{5137});
    EXPECT_EQ(HelpText("MemoHelpView"), Lines{"first"});
    EXPECT_TRUE(HelpText("MemoHelpScale").empty());
}

}  // namespace
}  // namespace tolvex
