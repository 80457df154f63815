#include "mainwindow/plasma/PlasmaPresets.h"

#include <gtest/gtest.h>

#include "base/Log.h"

#include <filesystem>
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
    void Read(const std::string& lines) {
        dir.Write("Int/PlasmaPresets.ypp", "Yarvil plasma presets file\r\n" + lines);
        FileToPresets();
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
         "Pr70CutVolts=120\r\n"
         "Pr7CutVolts=abc\r\n");
    EXPECT_EQ(Slot(7).CutHeight, 2.5L);
    EXPECT_EQ(Slot(7).Feed, 12.5L);
    EXPECT_EQ(Slot(7).Name, "Ocel 3 mm = tenká");
    EXPECT_TRUE(Slot(7).UseTHC);
    EXPECT_EQ(Slot(7).CutVolts, 100.0L);
    EXPECT_EQ(Slot(3).TorchOnDwell, 0.5L);
    EXPECT_EQ(Slot(70).CutVolts, 120.0L);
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
        ResetStoredFiles();
        std::filesystem::remove(path + ".damaged");
        InitPresets();
        dir.Write("Int/PlasmaPresets.ypp", c.content);
        op.questions.clear();
        op.Then(MrOk, {}, MsgDialogName);
        FileToPresets();
        ASSERT_EQ(op.questions.size(), 1u);
        const std::string& text = op.questions[0].text;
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
    const std::string good = "Yarvil plasma presets file\r\nPr0Name=Ocel 2\r\nPr1Name=Nerez\r\n";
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
