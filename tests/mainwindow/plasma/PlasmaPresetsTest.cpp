#include "mainwindow/plasma/PlasmaPresets.h"

#include <gtest/gtest.h>

#include "base/Log.h"

#include <string>

#include "config/Glob.h"
#include "base/MsgTable.h"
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
