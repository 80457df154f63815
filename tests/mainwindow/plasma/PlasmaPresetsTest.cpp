#include "mainwindow/plasma/PlasmaPresets.h"

#include <gtest/gtest.h>

#include "base/TextHelpers.h"

#include "base/Log.h"

#include <filesystem>
#include <functional>
#include <string>

#include "config/Glob.h"
#include "base/MsgTable.h"
#include "base/StoredFile.h"
#include "dialogs/MessageBox.h"
#include "platform/FileOps.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

class PlasmaPresetsTest : public testing::Test {
protected:
    void SetUp() override {
        Log.SetSysLogSize(200);
        Log.SysRing().Clear();
        Glob.ProgDir = dir.Path();
        dir.Write("Int/.keep", "");
        InitPresets();
    }
    // A whole file of the table's defaults with the given lines before its
    // last (a key's last line counts), as an operator edits one.
    void Read(const std::string& lines) {
        const auto table = Glob.PlasmaPresets;
        InitPresets();
        std::string file = FormatPresets();
        Glob.PlasmaPresets = table;
        // A key the case gives takes the place of the file's own line: the
        // writer writes each key once, and a second one is damage.
        for (size_t from = 0; from < lines.size();) {
            const size_t end = lines.find('\n', from);
            const std::string key = UpperCaseStr(Trim(lines.substr(from, lines.find('=', from) - from)));
            const size_t own = UpperCaseStr(file).find("\n" + key + "=");
            if (!key.empty() && key != "PR99USETHC" && own != std::string::npos)
                file.erase(own + 1, file.find('\n', own + 1) - own);
            from = end == std::string::npos ? lines.size() : end + 1;
        }
        file.insert(file.find("Pr99UseTHC="), lines);
        dir.Write("Int/PlasmaPresets.ypp", file);
        FileToPresets();
    }
    // A first start on the given file, whose damage the one box tells: its
    // text ("" when the box count is off, which fails the test).
    std::string ReadDamaged(const std::string& content) {
        ResetStoredFiles();
        std::filesystem::remove(PlasmaPresetsPath() + ".damaged");
        InitPresets();
        dir.Write("Int/PlasmaPresets.ypp", content);
        op.questions.clear();
        op.Then(MrOk, {}, MsgDialogName);
        FileToPresets();
        EXPECT_EQ(op.questions.size(), 1u);
        return op.questions.size() == 1 ? op.questions[0].text : std::string();
    }
    PlasmaPreset& Slot(int i) { return Glob.PlasmaPresets[static_cast<size_t>(i)]; }
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

TEST_F(PlasmaPresetsTest, FileLinesAreReadByTheirKeys) {
    Slot(3).TorchOnDwell = 0.5L;
    Read("Pr7CutHeight=2,5 mm\r\n"
         "  Pr7Feed=12.5\r\n"
         "Pr7Name =ignored\r\n"
         "Pr3TorchOnDwell=-1\r\n"
         "pr7usethc=true\r\n"
         "Pr7Name=Ocel 3 mm = tenká\r\n"
         "Pr70CutVolts=120\r\n");
    EXPECT_EQ(Slot(7).CutHeight, 2.5L);
    EXPECT_EQ(Slot(7).Feed, 12.5L);
    EXPECT_EQ(Slot(7).Name, "Ocel 3 mm = tenká");
    EXPECT_TRUE(Slot(7).UseTHC);
    EXPECT_EQ(Slot(7).CutVolts, 100.0L);
    EXPECT_EQ(Slot(3).TorchOnDwell, 0.5L);
    EXPECT_EQ(Slot(70).CutVolts, 120.0L);
    EXPECT_TRUE(op.questions.empty());
}

// A value the writer never writes (a number that does not read or is
// negative, a flag neither TRUE nor FALSE), or a file that lacks lines the
// writer always writes (a copy cut at a line's end): told with the file,
// the line, the key and the cause, kept aside, its backup held through the
// save that follows; that value, or the missing ones, keep their defaults
// and are named, every other value of the file is taken.
TEST_F(PlasmaPresetsTest, AValueThatDoesNotReadOrAFileCutAtALineEndKeepsTheOtherValues) {
    Slot(0) = {"Ocel 2", 50, 4.5L, 0.3L, 1.5L, 110, true};
    for (int i = 1; i <= 85; ++i) Slot(i).Name = "P" + std::to_string(i);
    Slot(85).CutHeight = 777;
    PresetsToFile();
    const std::string good = dir.Read("Int/PlasmaPresets.ypp");
    dir.Write("Int/PlasmaPresets.ypp.bak", good);
    const auto with = [&good](const std::string& from, const std::string& to) {
        std::string f = good;
        return f.replace(f.find("\r\n" + from + "\r\n"), from.size() + 4, "\r\n" + to + "\r\n");
    };
    size_t at = 0;
    for (int i = 0; i < 400; ++i) at = good.find("\r\n", at) + 2;
    const std::string first400 = good.substr(0, at);
    struct Case {
        const char* name;
        std::string content;
        std::string cause;
        std::string defaults;
        std::function<bool()> holds;
    };
    const Case cases[] = {
        {"a feed that does not read", with("Pr0Feed=50", "Pr0Feed=12.5abc"), "řádek 3: Pr0Feed=12.5abc (není číslo)",
         "Pr0Feed=0", [this] { return Slot(0).Feed == 0 && Slot(0).CutHeight == 1.5L && Slot(85).CutHeight == 777; }},
        {"a cut height that is no number", with("Pr0CutHeight=1.5", "Pr0CutHeight=nan"),
         "řádek 6: Pr0CutHeight=nan (není číslo)", "Pr0CutHeight=5",
         [this] { return Slot(0).CutHeight == 5 && Slot(0).Feed == 50; }},
        {"a negative height", with("Pr0TorchOnHeight=4.5", "Pr0TorchOnHeight=-2"),
         "řádek 4: Pr0TorchOnHeight=-2 (číslo mimo rozsah)", "Pr0TorchOnHeight=5",
         [this] { return Slot(0).TorchOnHeight == 5 && Slot(0).CutHeight == 1.5L; }},
        {"a flag neither TRUE nor FALSE", with("Pr0UseTHC=TRUE", "Pr0UseTHC=ANO"),
         "řádek 8: Pr0UseTHC=ANO (není TRUE ani FALSE)", "Pr0UseTHC=FALSE",
         [this] { return !Slot(0).UseTHC && Slot(0).Feed == 50; }},
        {"cut after line 400 of 701", first400,
         "soubor končí po řádku 400, chybí: Pr57Name, Pr57Feed, Pr57TorchOnHeight a dalších 298",
         "Pr57Name=, Pr57Feed=0, Pr57TorchOnHeight=5 a dalších 298",
         [this] { return Slot(0).CutHeight == 1.5L && Slot(56).Name == "P56" && Slot(85).CutHeight == 5; }},
    };
    const std::string path = PlasmaPresetsPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = ReadDamaged(c.content);
        EXPECT_EQ(text.rfind(Msg(383) + ": " + path, 0), 0u) << text;
        EXPECT_NE(text.find(Msg(431) + " " + c.cause), std::string::npos) << text;
        EXPECT_NE(text.find(Msg(550) + " " + c.defaults), std::string::npos) << text;
        EXPECT_TRUE(c.holds());
        EXPECT_EQ(dir.Read("Int/PlasmaPresets.ypp.damaged"), c.content);
        PresetsToFile();
        EXPECT_EQ(dir.Read("Int/PlasmaPresets.ypp.bak"), good) << "the last good copy";
        EXPECT_EQ(dir.Read("Int/PlasmaPresets.ypp.damaged"), c.content);
    }
    EXPECT_TRUE(op.Done());
}

TEST_F(PlasmaPresetsTest, WrittenTableReadsBackAndHas701Lines) {
    Slot(0) = {"A", 25, 4.5L, 0.3L, 1.5L, 110, true};
    Slot(1) = {"B", 10, 5, -1, 3, 100, false};
    PresetsToFile();
    const std::string text = dir.Read("Int/PlasmaPresets.ypp");
    std::vector<std::string> lines;
    SplitLines(text, lines);
    EXPECT_EQ(lines.size(), 701u);
    EXPECT_EQ(lines[1], "Pr0Name=A");
    EXPECT_EQ(lines[5], "Pr0CutHeight=1.5");
    EXPECT_EQ(lines[11], "Pr1TorchOnDwell=-1");
    InitPresets();
    FileToPresets();
    EXPECT_EQ(Slot(0).Name, "A");
    EXPECT_EQ(Slot(0).TorchOnHeight, 4.5L);
    EXPECT_TRUE(Slot(0).UseTHC);
    EXPECT_EQ(Slot(1).TorchOnDwell, -1.0L);
}

TEST_F(PlasmaPresetsTest, MissingFileKeepsTheTable) {
    Slot(0).Name = "keep";
    FileToPresets();
    EXPECT_EQ(Slot(0).Name, "keep");
    EXPECT_TRUE(test::LoggedWith("Err:Load Plasma presets FAILED (file: "));
}

// What a damaged preset file looks like, and what is read before the damage.
TEST_F(PlasmaPresetsTest, ADamagedFileIsToldWithItsCauseAndKeptAside) {
    const std::string header = "Yarvil plasma presets file\r\n";
    struct Case {
        const char* name;
        std::string content;
        const char* cause;
        const char* firstName;  // slot 0 after the read
    };
    const Case cases[] = {
        {"empty", "", "prázdný soubor", ""},
        {"no preset", header + "Název=Ocel\r\n", "v souboru není žádné nastavení plazmy", ""},
        {"a block of NULs", header + "Pr0Name=Ocel 2\r\n" + std::string(40, '\0') + "\r\nPr1Name=Nerez\r\n",
         "soubor není textový (řádek 3)", "Ocel 2"},
        // A copy that stopped inside "Pr0Feed=35": the cut value is not taken.
        {"cut inside a line", header + "Pr0Name=Ocel 2\r\nPr0Feed=3", "soubor končí uprostřed řádku 3", "Ocel 2"},
    };
    const std::string path = PlasmaPresetsPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = ReadDamaged(c.content);
        EXPECT_EQ(text.rfind(Msg(383) + ": " + path, 0), 0u) << text;
        EXPECT_NE(text.find(c.cause), std::string::npos) << text;
        EXPECT_EQ(dir.Read("Int/PlasmaPresets.ypp.damaged"), c.content);
        EXPECT_EQ(Slot(0).Name, c.firstName);
        EXPECT_EQ(Slot(0).Feed, 0.0L) << "no value cut short";
        EXPECT_EQ(Slot(1).Name, "") << "nothing after the damage";
    }
    EXPECT_TRUE(op.Done());
}

// The table is written back at every end of the program: the file's last good
// copy outlives a damaged read and the two ends and the start that follow.
TEST_F(PlasmaPresetsTest, TheLastGoodCopySurvivesTwoStartsAfterDamage) {
    Slot(0).Name = "Ocel 2";
    Slot(1).Name = "Nerez";
    const std::string good = FormatPresets();
    dir.Write("Int/PlasmaPresets.ypp", good);
    const auto start = [this] {
        ResetStoredFiles();
        InitPresets();
        FileToPresets();
    };
    start();
    PresetsToFile();  // the end of the program
    const std::string saved = dir.Read("Int/PlasmaPresets.ypp");
    EXPECT_EQ(dir.Read("Int/PlasmaPresets.ypp.bak"), good);

    dir.Write("Int/PlasmaPresets.ypp", saved.substr(0, 40) + std::string(4096, '\0'));
    op.Then(MrOk, {}, MsgDialogName);
    start();
    EXPECT_EQ(op.questions.size(), 1u);
    PresetsToFile();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(dir.Read("Int/PlasmaPresets.ypp.bak"), good) << "the last good copy";
        start();
        EXPECT_EQ(op.questions.size(), 1u) << "the written table reads whole";
        PresetsToFile();
    }
    EXPECT_EQ(dir.Read("Int/PlasmaPresets.ypp.bak"), good);
    EXPECT_TRUE(op.Done());
}

TEST_F(PlasmaPresetsTest, AddAndRemoveKeepTheNamesContiguous) {
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        ClearPresetBuffer();
        PresetBuffer.Name = name;
        ASSERT_TRUE(AddPreset());
    }
    PresetBuffer = Slot(0);
    RemovePreset();
    EXPECT_EQ(PresetNames(), (std::vector<std::string>{"b", "c", "d", "e"}));

    // A name already used is refused with its message and the buffer cleared.
    PresetBuffer.Name = "c";
    PresetBuffer.Feed = 99;
    op.Then(MrOk);
    EXPECT_FALSE(AddPreset());
    EXPECT_EQ(op.questions.at(0).text, Msg(385) + ":c");
    EXPECT_EQ(PresetBuffer.Feed, 0);
    EXPECT_EQ(PresetNames().size(), 4u);
}

TEST_F(PlasmaPresetsTest, FullTableRefusesWithAMessage) {
    for (int i = 0; i < PlasmaPresetCount; ++i) Slot(i).Name = "p" + std::to_string(i);
    PresetBuffer.Name = "new";
    op.Then(MrOk);
    EXPECT_FALSE(AddPreset());
    EXPECT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(Slot(99).Name, "p99");
}

}  // namespace
}  // namespace tolvex
