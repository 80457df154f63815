#include "lang/LanguageFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Cp1250Text.h"
#include "base/ErrorSink.h"
#include "base/MsgTable.h"
#include "comm/link/UnitCaptions.h"
#include "config/Glob.h"
#include "lang/CzechLanguage.h"
#include "lang/DioFuncNames.h"
#include "lang/LanguageSections.h"
#include "lang/MStatNames.h"
#include "support/LanguageFixture.h"
#include "support/LogLines.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct ErrorsSeen final : ErrorSink {
    void AddErrorToStats(int code, const std::string& text) override {
        lines.push_back(std::to_string(code) + " " + text);
    }
    std::vector<std::string> lines;
};

class LanguageFile : public testing::Test {
protected:
    void SetUp() override {
        ResetTextTables();
        ClearLanguageSections();
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(200);
    }
    void TearDown() override {
        ResetTextTables();
        ClearLanguageSections();
        ResetAddressLabelCaptions();
    }
    static void Apply(const std::vector<std::string>& lines) { EXPECT_EQ(ApplyLanguageLines(lines).failure, ""); }

    test::TempProgDir dir;
};

TEST_F(LanguageFile, MessageKeysSetOnlyTheirOwnEntry) {
    const std::string msg1 = Msg(1);
    Apply({"[messages]", "msg5=x", "Msg05=leading zero", "Msg" + std::to_string(MsgTableSize + 1) + "=beyond", "Msg0=zero", "Msg19= Text",
           "Msg10=a=b=c", "Msg11=kept ; a comment", "Msg12="});
    EXPECT_EQ(Msg(5), "x");
    EXPECT_EQ(Msg(1), msg1);
    EXPECT_EQ(Msg(19), " Text");
    EXPECT_EQ(Msg(10), "a=b=c");
    EXPECT_EQ(Msg(11), "kept");
    EXPECT_EQ(Msg(12), "");
}

// A built-in text that ends with a blank is joined to what follows it
// ("Špatné číslo: " and the entry); a language line loses its trailing
// blanks, so its replacement gets the blank back. Texts that end otherwise
// are taken as they stand.
TEST_F(LanguageFile, AReplacedTextJoinedToWhatFollowsKeepsItsBlank) {
    const struct {
        int n;
        bool joined;  // the built-in text ends with a blank
        const char* line;
        const char* text;
    } cases[] = {
        {74, true, "Msg74=Wrong number:", "Wrong number: "},
        {31, true, "Msg31=Communication error:   ", "Communication error: "},
        {58, true, "Msg58=Found ; units", "Found "},
        {151, true, "Msg151=", " "},
        {11, false, "Msg11=File", "File"},
        {12, false, "Msg12=already exists, replace? ", "already exists, replace?"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.line);
        ASSERT_EQ(Msg(k.n).back() == ' ', k.joined);
        Apply({"[Messages]", k.line});
        EXPECT_EQ(Msg(k.n), k.text);
    }
}

// A key written again in its section (in any case, in a section opened
// again) is not applied: the first line's text stays, and both lines are
// named. The same key in another section is another key.
TEST_F(LanguageFile, AKeyWrittenAgainInItsSectionKeepsItsFirstText) {
    const std::string state3 = MStatNames[3];
    const LanguageApplyResult r = ApplyLanguageLines({"[Messages]", "Msg74=Bad:", "msg74=Wrong:", "[MStats]",
                                                      "Msg74=elsewhere", "[MESSAGES]", "MSG74 = Worse:"});
    EXPECT_EQ(r.failure, "");
    EXPECT_EQ(r.applied, 7u);
    EXPECT_EQ(Msg(74), "Bad: ");
    ASSERT_EQ(r.twice.size(), 2u);
    EXPECT_EQ(r.twice[0].line, 3u);
    EXPECT_EQ(r.twice[0].used, "Bad:");
    EXPECT_NE(r.twice[0].why.find("2: Msg74=Bad:"), std::string::npos) << r.twice[0].why;
    EXPECT_EQ(r.twice[1].line, 7u);
    EXPECT_EQ(MStatNames[3], state3);

    ResetTextTables();
    dir.Write("Language/LangTolvMill.ini", "[Messages]\r\nMsg18=Input file\r\nMsg18=Other\r\nMsg19=Set\r\n");
    LanguageFileFailure failure;
    EXPECT_EQ(LoadLanguageFile(Glob.ProgDir, &failure), LanguageFileResult::Failed);
    EXPECT_EQ(Msg(18), "Input file");
    EXPECT_EQ(Msg(19), "Set");
    EXPECT_NE(failure.cause.find("3: Msg18=Other ("), std::string::npos) << failure.cause;
    EXPECT_NE(failure.goesOn.find("Msg18=Input file"), std::string::npos) << failure.goesOn;
}

// Before the first section and in sections the file does not have, a key
// changes nothing; a section line followed by a comment still opens its section.
TEST_F(LanguageFile, OnlyTheRightSectionReachesATable) {
    const std::string msg18 = Msg(18);
    const std::string msg19 = Msg(19);
    Apply({"Msg18=before any section", "[Glossary]", "Msg19=elsewhere", "[MStats]", "Msg19=state section",
           "[MESSAGES] ; now the messages", "Msg20=set"});
    EXPECT_EQ(Msg(18), msg18);
    EXPECT_EQ(Msg(19), msg19);
    EXPECT_EQ(Msg(20), "set");
}

// Capacities count characters: Czech letters take two bytes each.
TEST_F(LanguageFile, LongTextsKeepTheirFirstCharacters) {
    Apply({"[Messages]", "Msg5=" + Repeat("ř", 100), "[MStats]", "MStat3=" + Repeat("š", 30), "MStat48=short",
           "[DIoFuncList]", "Func51=" + Repeat("ž", 20), "Func0=Unused"});
    EXPECT_EQ(Msg(5), Repeat("ř", 80));
    EXPECT_EQ(MStatNames[3], Repeat("š", 20));
    EXPECT_EQ(MStatNames[48], "short");
    EXPECT_EQ(DioFuncNames[51], Repeat("ž", 16));
    EXPECT_EQ(DioFuncNames[0], "Unused");
}

TEST_F(LanguageFile, RegisteredSectionsGetEveryLineOfTheirSection) {
    std::vector<std::string> seen;
    ASSERT_TRUE(RegisterLanguageSection("[ToolDg]", [&](const std::string& k, const std::string& v) {
        seen.push_back(k + "|" + v);
    }));
    EXPECT_FALSE(RegisterLanguageSection("[NoSuchDg]", [](const std::string&, const std::string&) {}));
    Apply({"LabTName=before", "[tooldg]", "", "LabTName=Name", "[ViewDg]", "LabTName=other form"});
    EXPECT_EQ(seen, (std::vector<std::string>{"[tooldg]|", "|", "LABTNAME|Name"}));
}

TEST_F(LanguageFile, AFailingLineStopsTheReadingAndKeepsWhatWentBefore) {
    RegisterLanguageSection("[ToolDg]", [](const std::string& k, const std::string&) {
        if (k == "BAD") throw std::runtime_error("no such control");
    });
    const LanguageApplyResult r =
        ApplyLanguageLines({"[Messages]", "Msg18=applied", "[ToolDg]", "Bad=x", "[Messages]", "Msg19=not applied"});
    EXPECT_EQ(r.applied, 3u);
    EXPECT_EQ(r.failure, "line 4: no such control");
    EXPECT_EQ(Msg(18), "applied");
    EXPECT_NE(Msg(19), "not applied");
}

TEST_F(LanguageFile, WithoutAFileEveryTableKeepsItsBuiltInTexts) {
    const std::string msg20 = Msg(20);
    EXPECT_EQ(LoadLanguageFile(Glob.ProgDir), LanguageFileResult::Missing);
    EXPECT_TRUE(test::Logged("Sys:No ext. language file"));
    EXPECT_FALSE(test::Logged("Sys:Load ext. language file"));
    EXPECT_EQ(Msg(20), msg20);
}

TEST_F(LanguageFile, TheFixtureSetsItsTextsFromAFolderOfAnyCase) {
    dir.Write("language/LANGTOLVMILL.INI", test::FixtureLanguageFile());
    RegisterLanguageSection("[YarvilConfigDg]", ApplyAddressCaptionLine);
    const std::string msg11 = Msg(11);
    const std::string msg19 = Msg(19);

    EXPECT_EQ(LoadLanguageFile(Glob.ProgDir), LanguageFileResult::Loaded);

    EXPECT_TRUE(test::Logged("Sys:Load ext. language file"));
    EXPECT_EQ(Msg(18), "Input file is not available !");
    EXPECT_EQ(Msg(20), "    were replaced by the font YF01.SHP");
    EXPECT_EQ(Msg(11), msg11);
    EXPECT_EQ(Msg(19), msg19);
    EXPECT_EQ(MStatNames[2], "Spindle-CW");
    EXPECT_EQ(DioFuncNames[6], "Lubrication");
    Glob.IpAdr = '0';
    EXPECT_EQ(UnitCaption('0'), "Interpolator 1 (main)");
}

// The same texts from a file in Windows-1250 and from its UTF-8 twin.
TEST_F(LanguageFile, Windows1250AndUtf8FilesSetTheSameTexts) {
    const std::string text = "[Messages]\r\nMsg18=Vstupní soubor chybí\r\n[MStats]\r\nMStat4=Chlazení\r\n";
    dir.Write("Language/LangTolvMill.ini", Utf8ToCp1250(text));
    ASSERT_EQ(LoadLanguageFile(Glob.ProgDir), LanguageFileResult::Loaded);
    const std::string fromCp1250 = Msg(18) + "|" + MStatNames[4];
    ResetTextTables();
    dir.Write("Language/LangTolvMill.ini", text);
    ASSERT_EQ(LoadLanguageFile(Glob.ProgDir), LanguageFileResult::Loaded);
    EXPECT_EQ(Msg(18) + "|" + MStatNames[4], fromCp1250);
    EXPECT_EQ(fromCp1250, "Vstupní soubor chybí|Chlazení");
}

// A last line without its end is how many editors save a file (the program
// never writes this one): read to its end, that line applied too, no word.
TEST_F(LanguageFile, ALastLineWithoutItsEndIsAppliedLikeTheOthers) {
    for (const std::string eol : {"\r\n", "\n"}) {
        SCOPED_TRACE(eol.size());
        ResetTextTables();
        dir.Write("Language/LangTolvMill.ini", "[Messages]" + eol + "Msg18=Vstupní soubor chybí" + eol +
                                                   "Msg19=Písmo nahrazeno");
        LanguageFileFailure failure;
        EXPECT_EQ(LoadLanguageFile(Glob.ProgDir, &failure), LanguageFileResult::Loaded) << failure.cause;
        EXPECT_EQ(Msg(18), "Vstupní soubor chybí");
        EXPECT_EQ(Msg(19), "Písmo nahrazeno");
        EXPECT_FALSE(dir.Exists("Language/LangTolvMill.ini.damaged"));
    }
}

// A file damaged as a disk or a cut copy damages it (empty, bytes of no
// text) fails with its cause and line: the lines before the damage are
// applied, the damaged line and what follows it are not.
TEST_F(LanguageFile, ADamagedFileFailsWithItsCauseAndKeepsTheLinesBefore) {
    const std::string msg18 = Msg(18), msg19 = Msg(19);
    const struct {
        const char* name;
        std::string file;
        std::string cause;
        size_t applied;
        bool first;  // Msg18 was applied
    } cases[] = {
        {"empty", "", "prázdný soubor", 0, false},
        {"bytes of no text", "[Messages]\r\nMsg18=Input file\r\nMsg19=\x01\x02\x03\r\n",
         "soubor není textový (řádek 3)", 2, true},
        {"garbage from its start", std::string("\x7f" "ELF\x02\x01\x01\0", 8) + "[Messages]\r\nMsg18=x\r\n",
         "soubor není textový (řádek 1)", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetTextTables();
        dir.Write("Language/LangTolvMill.ini", c.file);
        LanguageFileFailure failure;
        EXPECT_EQ(LoadLanguageFile(Glob.ProgDir, &failure), LanguageFileResult::Failed);
        EXPECT_EQ(failure.path, dir.File("Language/LangTolvMill.ini"));
        EXPECT_EQ(failure.cause, c.cause);
        EXPECT_EQ(failure.applied, c.applied);
        EXPECT_EQ(Msg(18), c.first ? "Input file" : msg18);
        EXPECT_EQ(Msg(19), msg19);
        EXPECT_TRUE(test::LoggedWith("Err:Language file damaged (" + failure.path + "): " + c.cause));
    }
}

TEST_F(LanguageFile, AnUnreadableFileIsReportedAndChangesNothing) {
    std::filesystem::create_directories(dir.File("Language/LangTolvMill.ini"));
    const std::string msg18 = Msg(18);
    ErrorsSeen errors;
    InstallErrorSink(&errors);
    const LanguageFileResult result = LoadLanguageFile(Glob.ProgDir);
    InstallErrorSink(nullptr);
    EXPECT_EQ(result, LanguageFileResult::Failed);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0].rfind("5136 Err:Language read FAILED ErCode:", 0), 0u) << errors.lines[0];
    EXPECT_EQ(Msg(18), msg18);
}

}  // namespace
}  // namespace tolvex
