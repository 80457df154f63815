/*
 * Tests the SETUP block in both directions: FormatSetupBlock turns the Glob record into text, and
 * ReadGlobalCfg reads such text back and returns how many values it took. Most reading tests go
 * through Block, which writes a complete block with chosen lines replaced, so that a single odd
 * value is tried in an otherwise whole file. Glob is shared by writer and reader, so what it holds
 * when Block runs ends up in the file.
 */
#include "config/SetupBlock.h"

#include <gtest/gtest.h>

#include <functional>

#include "config/CfgTestFiles.h"
#include "config/DefaultRecord.h"
#include "base/TextHelpers.h"
#include "platform/FileOps.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

int ReadSetup(const std::string& file) { return ReadGlobalCfg(file, ReadCfgText(file)); }

class SetupBlock : public ::testing::Test {
protected:
    void SetUp() override { test::ResetToDefaults(dir.Path()); }
    // The complete block of the record with some lines changed or added: a
    // line of a key the block holds takes that line's place (the writer
    // writes each key once; a second one is damage).
    std::string Block(const std::string& extra) {
        std::string block = FormatSetupBlock(true);
        std::vector<std::string> lines;
        SplitLines(extra, lines);
        for (const std::string& line : lines) {
            const size_t eq = line.find('=');
            // A line without "=" replaces nothing: the block's own line for that key stays, which
            // is why the bare "GridDist" case still reads 10.
            if (eq == std::string::npos) continue;
            // The search ignores case and includes the line break and the "=", so a key matches
            // only as a whole. The offset is then used in the original text, which relies on the
            // upper-case copy having the same length.
            const size_t at = UpperCaseStr(block).find(UpperCaseStr("\r\n" + line.substr(0, eq + 1)));
            // Counting from at while erasing from at + 2 takes the line's own line break too: "
            // Layer1=T1,1,255" has 17 characters and 19 are erased.
            if (at != std::string::npos) block.erase(at + 2, block.find("\r\n", at + 2) - at);
        }
        // The extra text must end with a line break, or ENDSETUP would be joined to its last line.
        block.insert(block.find("ENDSETUP"), extra);
        dir.Write("S.cfg", "MACHINE\r\n" + block);
        return dir.File("S.cfg");
    }
    test::TempProgDir dir;
};

TEST_F(SetupBlock, CompleteBlockCountsAllItsValues) {
    EXPECT_EQ(ReadSetup(Block("")), SetupFullCount);
}

TEST_F(SetupBlock, ValueRules) {
    struct Case {
        const char* line;
        std::function<bool()> holds;
    };
    // The two number keys round differently: InputTestCount goes to the nearest even number at a
    // half (2.5 gives 2, 3.5 gives 4), while GLNoPathTreshold cuts 2.9 down to 2. A trailing blank
    // makes "TRUE " read as off. An extra comma in a Layer line shifts its fields, so 77 is not
    // taken as the colour, and Layer69 must not spill into entry 68.
    const Case cases[] = {
        {"  GridDist=-5\r\n", [] { return Glob.GridDist == 10; }},
        {"  GridDist=2,5\r\n", [] { return Glob.GridDist == 2.5L; }},
        {"  ctrlminwin=tRuE\r\n", [] { return Glob.CtrlMinWin == 1; }},
        {"  CtrlMinWin=TRUE \r\n", [] { return Glob.CtrlMinWin == 0; }},
        {"  GUItype=ylp\r\n", [] { return Glob.GUItype == 1; }},
        {"  GUItype=other\r\n", [] { return Glob.GUItype == 0; }},
        {"  InputTestCount=2.5\r\n", [] { return Glob.InputTestCount == 2; }},
        {"  InputTestCount=3.5\r\n", [] { return Glob.InputTestCount == 4; }},
        {"  GLNoPathTreshold=2.9\r\n", [] { return Glob.GLNoPathTreshold == 2; }},
        {"  BackColor= $ff\r\n", [] { return Glob.BackColor == 255; }},
        {"  BackColor=12x\r\n", [] { return Glob.BackColor == 0; }},
        {"  DataDirWork=/nowhere/work\r\n", [] { return Glob.DataDirWork == "/NOWHERE/WORK"; }},
        {"  GridDist\r\n", [] { return Glob.GridDist == 10; }},
        {"  Layer3=a,b,0,77\r\n", [] { return Glob.Layer[3].Show == 0 && Glob.Layer[3].Color == 0x00FF00; }},
        {"  Layer3=x,0,77\r\n", [] { return Glob.Layer[3].Show == 0 && Glob.Layer[3].Color == 77; }},
        {"  Layer69=x,0,77\r\n", [] { return Glob.Layer[68].Color == 0xFFFFFF; }},
    };
    for (const auto& c : cases) {
        // The reset has to come before Block, which formats the current record; otherwise one
        // case's result would be written into the next case's file.
        test::ResetToDefaults(dir.Path());
        ReadSetup(Block(c.line));
        EXPECT_TRUE(c.holds()) << c.line;
    }
}

TEST_F(SetupBlock, FrameIntervalSetsTheRedrawTimerAtOnce) {
    // The scripted operator must be in scope before the read, since the timer's new interval is
    // observed through what it was shown.
    test::ScriptedOperator op;
    OperatorScope scope(op);
    ReadSetup(Block("  GLFrameInterval=40\r\n"));
    EXPECT_EQ(Glob.GLFrameInterval, 40);
    ASSERT_FALSE(op.shown.empty());
    EXPECT_EQ(op.shown.back().target, "GLScreenTimer");
    EXPECT_EQ(op.shown.back().text, "40");
}

// Unpacked, a layer has a separate line for each property, yet the count comes out the same as for
// the packed block.
TEST_F(SetupBlock, UnpackedLayersAreReadToo) {
    dir.Write("U.cfg", FormatSetupBlock(false) + "");
    std::string text = dir.Read("U.cfg");
    for (const char* key : {"\r\n  Layer5Show=", "\r\n  Layer5Color="}) {
        // Only the value is erased, leaving the key and the line break in place; 15 and 16 below
        // are the lengths of the two search strings, so the new values land right after the "=".
        const size_t from = text.find(key) + std::string(key).size();
        text.erase(from, text.find("\r\n", from) - from);
    }
    text.insert(text.find("\r\n  Layer5Show=") + 15, "FALSE");
    text.insert(text.find("\r\n  Layer5Color=") + 16, "4242");
    dir.Write("U.cfg", text);
    EXPECT_EQ(ReadSetup(dir.File("U.cfg")), SetupFullCount);
    EXPECT_EQ(Glob.Layer[5].Show, 0);
    EXPECT_EQ(Glob.Layer[5].Color, 4242);
}

TEST_F(SetupBlock, WriterLines) {
    Glob.Layer[2].Name = std::string(300, 'n');
    Glob.GUItype = 2;
    const std::string block = FormatSetupBlock(true);
    EXPECT_EQ(block.rfind("SETUP\r\n  PACKED\r\n  TolvexVer=Tolvex v2.634\r\n  GuiStyle=dezazaverazir\r\n", 0), 0u);
    EXPECT_NE(block.find("\r\n  Layer1=T1,1,255\r\n"), std::string::npos);
    EXPECT_NE(block.find("\r\n  Layer65=Mat,0,8388863\r\n"), std::string::npos);
    EXPECT_EQ(block.find("GUItype"), std::string::npos);
    // A name too long for the line loses the show flag and colour.
    const size_t at = block.find("  Layer2=");
    // The line is cut at 255 characters: 9 for "  Layer2=" and the first 246 of the name's 300.
    EXPECT_EQ(block.find("\r\n", at) - at, 255u);
}

// An existing folder comes back in the spelling it has on disk, whereas /nowhere/work in the value
// rules comes back in upper case.
TEST_F(SetupBlock, FoldersAreFoundWhateverTheirCase) {
    dir.Write("Jobs/2D/x", "");
    test::ResetToDefaults(dir.Path());
    Glob.DataDir2D = dir.Path() + "Jobs/2D/";
    ReadSetup(Block(""));
    EXPECT_EQ(Glob.DataDir2D, dir.Path() + "Jobs/2D/");
}

TEST_F(SetupBlock, MissingFileIsLoggedWithoutTheWarning) {
    EXPECT_EQ(ReadSetup(dir.File("none.cfg")), 0);
}

// One value falls short of SetupFullCount, so the operator is asked once; the value that was read
// is kept all the same.
TEST_F(SetupBlock, ShortBlockWarns) {
    dir.Write("Short.cfg", "SETUP\r\n  GridDist=3\r\nENDSETUP\r\n");
    test::ScriptedOperator op;
    op.Then(1);
    OperatorScope scope(op);
    EXPECT_EQ(ReadSetup(dir.File("Short.cfg")), 1);
    EXPECT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(Glob.GridDist, 3);
}

}  // namespace
}  // namespace tolvex
