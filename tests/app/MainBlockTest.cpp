/*
 * Runs the program's start from its arguments to the main loop, with recording hooks in place of
 * the window system and a temporary program folder. The argument tests read the results from
 * StartVars. The main block tests look at the return code, the system log, the operator's
 * questions and the ranges of forms created. Log, Glob, StartVars and UiMode are globals shared by
 * the tests, so the log is usually cleared before a run. Answers must be queued before
 * RunMainBlock, because the questions come during that call.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <regex>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "base/Log.h"
#include "app/MainBlock.h"
#include "dialogs/MessageBox.h"
#include "base/StartVars.h"
#include "config/Glob.h"
#include "platform/FileOps.h"
#include "base/ErrorSink.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

// A part of a line is enough, so callers need not know the time stamp in front of it.
bool SysLogHas(const std::string& text) {
    for (const auto& line : Log.SysRing().lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// The system ring as the program has it at start: no lines.
void ClearSysLog() {
    // Size 0 leaves no room for lines of earlier tests, so a later search can find only what the
    // test itself caused.
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
}

// One command line with the StartVars fields expected from it; an empty string means that the
// field must be empty.
struct RunParCase {
    const char* name;
    std::vector<std::string> args;
    // The arguments joined, with two spaces before each: /a/A.cfg and /b/B.cfg give "  /a/A.cfg
    // /b/B.cfg".
    const char* runPar;  // without the log prefix
    const char* cfgName;
    const char* cfgPath;  // "@" stands for ProgDir
    const char* setName;
    const char* jobName;
    const char* jobListName;
    // False only where the argument contains the switch word in its exact letter case.
    bool screenCheck;
};

// The extension chooses the field. The .nc, .ydf and .plt names share JobName, so the later one
// replaces the earlier. An unknown extension such as notes.txt shows up in RunPar only, and
// without a .cfg argument the configuration stays Default.cfg in the program's folder.
const RunParCase kRunParCases[] = {
    {"none", {}, "", "Default.cfg", "@", "", "", "", true},
    {"capitals in the extension", {"/m/Stroj.CFG"}, "  /m/Stroj.CFG", "Stroj.CFG", "/m/", "", "", "", true},
    {"two configurations, the later wins", {"/a/A.cfg", "/b/B.cfg"}, "  /a/A.cfg  /b/B.cfg", "B.cfg", "/b/", "", "", "",
     true},
    {"each kind to its pair", {"f.set", "/j/part.NC", "/l/list.yjf", "notes.txt"},
     "  f.set  /j/part.NC  /l/list.yjf  notes.txt", "Default.cfg", "@", "f.set", "part.NC", "list.yjf", true},
    {"drawing then plot: the later job wins", {"/d/a.ydf", "/d/b.plt"}, "  /d/a.ydf  /d/b.plt", "Default.cfg", "@", "",
     "b.plt", "", true},
    {"screen check word inside an argument", {"--xNoMinScreenSizeCheckx"}, "  --xNoMinScreenSizeCheckx", "Default.cfg",
     "@", "", "", "", false},
    {"screen check word is case-sensitive", {"nominscreensizecheck"}, "  nominscreensizecheck", "Default.cfg", "@", "",
     "", "", true},
};

class RunParams : public testing::TestWithParam<RunParCase> {};

TEST_P(RunParams, StoredByExtension) {
    const RunParCase& c = GetParam();
    test::TempProgDir dir;
    ClearSysLog();
    // StartVars outlives a case, so the start state is prepared anew before the arguments are
    // taken; a name left from the case before would fail the fields expected to be empty.
    PrepareStart(dir.Path());
    TakeRunParams(c.args);

    const std::string cfgPath = std::string(c.cfgPath) == "@" ? dir.Path() : c.cfgPath;
    EXPECT_EQ(StartVars.RunPar, c.runPar);
    EXPECT_EQ(StartVars.CfgName, c.cfgName);
    EXPECT_EQ(StartVars.CfgPath, cfgPath);
    EXPECT_EQ(StartVars.SetName, c.setName);
    EXPECT_EQ(StartVars.JobName, c.jobName);
    EXPECT_EQ(StartVars.JobListName, c.jobListName);
    EXPECT_EQ(ScreenCheckWanted(), c.screenCheck);
    // A name given without a folder is looked for in the program's folder.
    if (std::string(c.setName) == "f.set") {
        EXPECT_EQ(StartVars.SetPath, dir.Path());
    }
    // The log line has two shapes: an equals sign followed by the joined arguments, or ":none"
    // when there are none.
    EXPECT_TRUE(SysLogHas(*c.runPar ? std::string("Sys:RunPar=") + c.runPar : "Sys:RunPar:none"));
}

INSTANTIATE_TEST_SUITE_P(Table, RunParams, testing::ValuesIn(kRunParCases),
                         [](const auto& info) {
                             std::string n;
                             // GoogleTest allows only letters, digits and underscores here, so
                             // "capitals in the extension" becomes "capitals_in_the_extension".
                             // Names must still differ after that replacement. The cast is needed
                             // because isalnum is undefined for negative char values.
                             for (char ch : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

// The argument has 300 + 3 = 303 characters and its two leading spaces make 305, of which RunPar
// keeps 255. The job name is not taken from the cut text and keeps all 303.
TEST(RunParams, RunParIsCutAt255Characters) {
    test::TempProgDir dir;
    PrepareStart(dir.Path());
    TakeRunParams({std::string(300, 'a') + ".nc"});
    EXPECT_EQ(StartVars.RunPar.size(), 255u);
    EXPECT_EQ(StartVars.JobName.size(), 303u);
}

TEST(PrepareStart, FirstLinesAndStartState) {
    test::TempProgDir dir;
    ClearSysLog();
    // Both values differ from the expected ones, so the checks below show that PrepareStart really
    // sets them.
    UiMode = 5;
    Glob.ImedSysLogSave = 3;
    PrepareStart(dir.Path());
    EXPECT_EQ(UiMode, -1);
    EXPECT_EQ(Glob.GuiStyle, "dezazaverazir");
    EXPECT_EQ(Glob.ImedSysLogSave, 0);
    EXPECT_EQ(Log.SysRing().Size(), 100);
    // The date separator has to be the very first line. regex_match covers the whole line, so
    // nothing may stand before the time or after the dashes.
    EXPECT_TRUE(std::regex_match(Log.SysRing().lines[0],
                                 std::regex(R"(\[\d\d:\d\d:\d\d\.\d{3}\] -----\[\d\d\.\d\d\.\d{4}\]-----)")))
        << Log.SysRing().lines[0];
    EXPECT_TRUE(SysLogHas("Sys:Tolvex v2.634 (" + dir.Path() + ")"));
    EXPECT_TRUE(SysLogHas("Sys:RAM total="));
    EXPECT_TRUE(SysLogHas("Sys:HDD (" + dir.Path() + ") space free="));
}

// Records what the main block asked of the window system.
struct Recorder {
    std::vector<std::pair<int, int>> created;
    int loops = 0;
    int optionsApplied = 0;
    // The screen size reported to the main block; SmallScreenStopsUnlessTheCheckIsSwitchedOff
    // lowers it to 800 x 600.
    int64_t width = 1280, height = 1024;

    // The hooks hold a pointer to this recorder, so it must stay alive and in place while they are
    // used. The size is read at the call, so a change made after Hooks() still counts.
    MainBlockHooks Hooks() {
        MainBlockHooks h;
        h.createForms = [this](int a, int b) { created.push_back({a, b}); };
        h.screenSize = [this](int64_t& w, int64_t& hh) {
            w = width;
            hh = height;
        };
        h.applyWindowOptions = [this] { ++optionsApplied; };
        // The loop returns at once with 0, the value RunMainBlock is expected to give after a full
        // start.
        h.runLoop = [this] {
            ++loops;
            return 0;
        };
        return h;
    }
};

// Keeps the numbered errors the log hands to the statistics.
struct CodeSink final : ErrorSink {
    std::vector<std::pair<int, std::string>> errors;
    void AddErrorToStats(int code, const std::string& text) override { errors.push_back({code, text}); }
};

TEST(MainBlock, MissingConfigurationStopsAfterTheFirstForms) {
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, {}, "TTolvMsgDialog");
    ClearSysLog();
    CodeSink sink;
    InstallErrorSink(&sink);
    std::vector<std::pair<std::string, bool>> saves;
    Log.SetSaveObserver([&](const std::string& path, bool flushed) { saves.push_back({path, flushed}); });
    Recorder rec;

    int rc = RunMainBlock({}, dir.Path(), rec.Hooks());
    // The sink and the save observer refer to locals. They are taken out before the first ASSERT,
    // which could leave the test and its locals while the globals still pointed at them.
    InstallErrorSink(nullptr);
    Log.SetSaveObserver(nullptr);

    EXPECT_EQ(rc, kStartStopped);
    EXPECT_TRUE(SysLogHas("Err:No CFG file=" + dir.Path() + "Default.cfg"));
    // The missing file also reaches the statistics, once and under the number 5015.
    ASSERT_EQ(sink.errors.size(), 1u);
    EXPECT_EQ(sink.errors[0].first, 5015);
    // The log reached its file, flushed, before the operator saw the message
    // (even on a first run, before any Logs folder existed).
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_TRUE(saves[0].second);
    const std::string file = dir.Read("Logs/Tolvex-00000000.log");
    EXPECT_NE(file.find("Err:No CFG file=" + dir.Path() + "Default.cfg\r\n"), std::string::npos);
    EXPECT_NE(file.find("Sys:RunPar:none"), std::string::npos);
    ASSERT_EQ(op.TextsOf("TTolvMsgDialog").size(), 1u);
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog")[0],
              "Chyba:Tolvex nelze spustit.\r\n\r\nChybí konfigurační soubor:\r\n" + dir.Path() + "Default.cfg");
    EXPECT_EQ(op.questions[0].kind, MkError);
    EXPECT_EQ(op.questions[0].buttons, MbOk);
    // Only the main window and its neighbours exist; nothing else is made.
    EXPECT_EQ(rec.created, (std::vector<std::pair<int, int>>{{1, kFormsBeforeChecks}}));
    EXPECT_EQ(rec.optionsApplied, 0);
    EXPECT_EQ(rec.loops, 0);
    // This is still the value PrepareStart sets, as the start went no further.
    EXPECT_EQ(UiMode, -1);
}

// A folder in the configuration file's place cannot be read, and its backup,
// the last good copy, lies beside it: the operator is told the file and the
// cause and offered the backup. Yes starts with a copy of it (the unreadable
// one kept aside, the backup left as it was); no, or no backup, stops the
// start with the cause.
TEST(MainBlock, AnUnreadableConfigurationOffersItsBackup) {
    // MainOnTop=TRUE is the mark to look for: Glob.MainOnTop must be 1 once this text has been
    // read as the configuration.
    const std::string good = "CFGNOTE=x\r\nMACHINE\r\n  MainOnTop=TRUE\r\n";
    const struct {
        const char* name;
        bool backup;
        int answer;  // to the offer; 0: none is made
        bool started;
    } cases[] = {
        {"yes", true, MrYes, true},
        {"no", true, MrNo, false},
        {"no backup", false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempProgDir dir;
        // The file x turns Default.cfg into a folder. It also shows later where that folder went:
        // under Default.cfg.damaged after a yes, unmoved otherwise.
        dir.Write("Default.cfg/x", "");
        if (c.backup) dir.Write("Default.bak", good);
        test::ScriptedOperator op;
        OperatorScope scope(op);
        // Answers are queued in the order of the questions: first the offer, if there is a backup,
        // then the closing error, if the start stops. So "no" needs two answers, "yes" and "no
        // backup" one each.
        if (c.answer) op.Then(c.answer, {}, MsgDialogName);
        if (!c.started) op.Then(1, {}, MsgDialogName);
        ClearSysLog();
        Recorder rec;

        const int rc = RunMainBlock({}, dir.Path(), rec.Hooks());

        EXPECT_TRUE(op.Done());
        const std::string file = dir.Path() + "Default.cfg";
        if (c.answer) {
            EXPECT_EQ(op.questions[0].buttons, MbYes | MbNo | MbDefaultYes) << "Return starts with the backup";
            EXPECT_EQ(op.questions[0].text, "Chyba při čtení souboru nastavení:" + file +
                                                "\r\nPříčina: je to složka, ne soubor" +
                                                "\r\nSpustit s poslední dobrou kopií: Default.bak");
        }
        EXPECT_EQ(rc, c.started ? 0 : kStartStopped);
        EXPECT_EQ(rec.loops, c.started ? 1 : 0);
        if (c.started) {
            // Both files must hold the good text, which shows that the backup was copied and not
            // renamed.
            EXPECT_EQ(dir.Read("Default.cfg"), good);
            EXPECT_EQ(dir.Read("Default.bak"), good);
            EXPECT_TRUE(dir.Exists("Default.cfg.damaged/x"));
            EXPECT_EQ(Glob.MainOnTop, 1);
        } else {
            // The last question is taken because after a "no" the offer comes first and the error
            // second.
            EXPECT_EQ(op.TextsOf(MsgDialogName).back(),
                      "Chyba:Tolvex nelze spustit.\r\n\r\nChybí konfigurační soubor:\r\n" + file +
                          "\r\nPříčina: je to složka, ne soubor");
            EXPECT_TRUE(dir.Exists("Default.cfg/x"));
        }
    }
}

// The start before could not read the configuration and kept it aside: the
// file is gone, its kept copy lies beside, and its backup is the last good
// copy. This start offers the backup as well, with Yes as the default that
// Return takes, instead of refusing to run.
TEST(MainBlock, AConfigurationKeptAsideByTheStartBeforeOffersItsBackup) {
    const std::string good = "CFGNOTE=x\r\nMACHINE\r\n  MainOnTop=TRUE\r\n";
    test::TempProgDir dir;
    // The text breaks off inside the word MACHINE. No Default.cfg is written, so the start finds
    // only this kept copy and the backup.
    dir.Write("Default.cfg.damaged", "CFGNOTE=x\r\nMACH");
    dir.Write("Default.bak", good);
    test::ScriptedOperator op;
    OperatorScope scope(op);
    // The answer is worked out from the button flags instead of being written as MrYes, so the
    // test follows what Return would do.
    op.Then(MsgDefaultResult(MbYes | MbNo | MbDefaultYes), {}, MsgDialogName);
    ClearSysLog();
    Recorder rec;

    const int rc = RunMainBlock({}, dir.Path(), rec.Hooks());

    EXPECT_TRUE(op.Done());
    ASSERT_EQ(op.questions.size(), 1u);
    // There is no file left to give a reading error, so the cause names the kept copy instead.
    EXPECT_EQ(op.questions[0].text, "Chyba při čtení souboru nastavení:" + dir.Path() +
                                        "Default.cfg\r\nPříčina: Poškozený soubor uschován jako Default.cfg.damaged"
                                        "\r\nSpustit s poslední dobrou kopií: Default.bak");
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(rec.loops, 1);
    EXPECT_EQ(dir.Read("Default.cfg"), good);
    EXPECT_EQ(dir.Read("Default.bak"), good);
    // The copy kept by the earlier start must come through unchanged.
    EXPECT_EQ(dir.Read("Default.cfg.damaged"), "CFGNOTE=x\r\nMACH");
    EXPECT_EQ(Glob.MainOnTop, 1);
}

TEST(MainBlock, FoundConfigurationCreatesAllFormsInThreeRunsThenLoops) {
    test::TempProgDir dir;
    dir.Write("Stroj.cfg", "CFGNOTE=x\r\nMACHINE\r\n  MainOnTop=TRUE\r\n");
    ClearSysLog();
    Recorder rec;

    int rc = RunMainBlock({dir.Path() + "Stroj.cfg"}, dir.Path(), rec.Hooks());

    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(SysLogHas("Sys:CFG file found=" + dir.Path() + "Stroj.cfg"));
    EXPECT_TRUE(SysLogHas("Sys:Check Screen size OK"));
    // Each range begins one past the end of the one before, so the three runs go from form 1 to
    // kFormCount without a gap or a repeat.
    EXPECT_EQ(rec.created, (std::vector<std::pair<int, int>>{
                               {1, kFormsBeforeChecks}, {kFormsBeforeChecks + 1, kFormsBeforeOptions},
                               {kFormsBeforeOptions + 1, kFormCount}}));
    EXPECT_EQ(rec.optionsApplied, 1);
    EXPECT_EQ(Glob.MainOnTop, 1);
    EXPECT_EQ(rec.loops, 1);
}

TEST(MainBlock, SmallScreenStopsUnlessTheCheckIsSwitchedOff) {
    test::TempProgDir dir;
    dir.Write("Default.cfg", "MACHINE\r\n");
    Recorder rec;
    rec.width = 800;
    rec.height = 600;
    // Only the width falls short, 800 against 1024; the height equals the required 600. One
    // dimension is enough to stop the start.
    Glob.MinScreenSizeX = 1024;
    Glob.MinScreenSizeY = 600;
    {
        // The operator lives only in this block. The second run, below, is expected to ask nothing
        // and so gets no answers.
        test::ScriptedOperator op;
        OperatorScope scope(op);
        op.Then(1, {}, "TTolvMsgDialog");
        ClearSysLog();
        EXPECT_EQ(RunMainBlock({}, dir.Path(), rec.Hooks()), kStartStopped);
        EXPECT_TRUE(SysLogHas("Err:Check screen size FAILED,Low screen resolution"));
        EXPECT_EQ(op.TextsOf("TTolvMsgDialog")[0],
                  "Chyba:Tolvex nelze spustit.\r\nRozlišení  obrazovky je:800 x 600\r\nVyžadováno minimálně je:1024 x 600");
        EXPECT_EQ(rec.loops, 0);
    }
    // The log is cleared between the runs, so the OK line found next comes from the second one. It
    // is written even though the check is switched off.
    ClearSysLog();
    EXPECT_EQ(RunMainBlock({"NoMinScreenSizeCheck"}, dir.Path(), rec.Hooks()), 0);
    EXPECT_TRUE(SysLogHas("Sys:Check Screen size OK"));
    EXPECT_EQ(rec.loops, 1);
    // The limits are globals and would otherwise stop later tests that report a smaller screen.
    Glob.MinScreenSizeX = Glob.MinScreenSizeY = 0;
}

TEST(MainBlock, DiskWarningWaitsForTheMessageBox) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    Recorder rec;
    size_t formsWhenAsked = 0;
    // The folder cannot be asked for its free space (nor holds a configuration,
    // nor can any folder be made in it): it lies under a plain file.
    test::TempProgDir dir;
    dir.Write("file", "");
    const std::string progDir = dir.File("file") + "/tolvex/";
    MainBlockHooks hooks = rec.Hooks();
    // The disk warning, the log's failed save, the missing configuration.
    op.Then(1, {}, "TTolvMsgDialog").Then(1, {}, "TTolvMsgDialog").Then(1, {}, "TTolvMsgDialog");
    // The recorder's hook is copied before it is replaced, as the new one calls it and then notes
    // how many questions had been asked by then.
    auto create = hooks.createForms;
    hooks.createForms = [&](int a, int b) {
        create(a, b);
        formsWhenAsked = op.questions.size();
    };
    ClearSysLog();
    EXPECT_EQ(RunMainBlock({}, progDir, hooks), kStartStopped);
    EXPECT_EQ(formsWhenAsked, 0u);  // nothing was asked before the box existed
    // Three questions must exist before the first and third are read. The disk warning comes first
    // among them, although it had to wait for the forms.
    ASSERT_EQ(op.questions.size(), 3u);
    EXPECT_EQ(op.questions[0].text, "Na disku Drive\r\nnení dost místa nebo nelze zapisovat");
    EXPECT_EQ(op.questions[2].text.rfind("Chyba:Tolvex nelze spustit.", 0), 0u);
    // Answering the warning does not clear the finding: the flag is still false after the run.
    EXPECT_FALSE(DiskOk);
}

TEST(ResolveProgDir, EnvironmentFirstAlwaysWithTrailingSlash) {
    EXPECT_EQ(ResolveProgDir("/opt/tolvex", "/usr/bin/"), "/opt/tolvex/");
    EXPECT_EQ(ResolveProgDir("/opt/tolvex/", "/usr/bin/"), "/opt/tolvex/");
    // An empty value counts like a missing one, which getenv reports as a null pointer: both fall
    // back to the second argument.
    EXPECT_EQ(ResolveProgDir("", "/usr/bin/"), "/usr/bin/");
    EXPECT_EQ(ResolveProgDir(nullptr, "/usr/bin/"), "/usr/bin/");
    // A relative folder comes back absolute. Only the first character and the last six, "/data/",
    // are compared, because the part between depends on where the test runs.
    const std::string rel = ResolveProgDir("data", "/usr/bin/");
    EXPECT_EQ(rel.front(), '/');
    EXPECT_EQ(rel.substr(rel.size() - 6), "/data/");
}

}  // namespace
}  // namespace tolvex
