#include "mainwindow/window/GcodeStrip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/link/ComStats.h"
#include "machine/executor/JobWindow.h"
#include "mainwindow/ProgramJobWindow.h"

namespace tolvex {
namespace {

// A row as "text/n" (next), "text/d" (done) or "" (empty).
std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (const StripRow& r : GcodeStrip.rows)
        out.push_back(r.ink == StripInk::None ? "" : r.text + (r.ink == StripInk::Next ? "/n" : "/d"));
    return out;
}

// The executor's order: a new line, then its text.
void Line(const std::string& text) {
    GcodeViewNewLine();
    GcodeViewWrite(text);
}

void ClearedStrip(int height) {
    GcodeStrip.availableHeight = height;
    GcodeViewClear();
}

using Rows4 = std::vector<std::string>;

TEST(GcodeStrip, LinesGoDownAndTurnDone) {
    ClearedStrip(60);
    EXPECT_EQ(GcodeStrip.lastRow, 3);
    Line("N1");
    EXPECT_EQ(Rows(), (Rows4{"N1/n", "", "", ""}));
    Line("N2");
    Line("N3");
    EXPECT_EQ(Rows(), (Rows4{"N1/d", "N2/d", "N3/n", ""}));
}

// 60 pixels hold rows 0..3: the fifth line moves everything up one row.
TEST(GcodeStrip, AFullStripScrollsAtTheFifthLine) {
    ClearedStrip(60);
    for (const char* l : {"L1", "L2", "L3", "L4"}) Line(l);
    EXPECT_EQ(Rows(), (Rows4{"L1/d", "L2/d", "L3/d", "L4/n"}));
    Line("L5");
    EXPECT_EQ(Rows(), (Rows4{"L2/d", "L3/d", "L4/d", "L5/n"}));
    Line("L6");
    EXPECT_EQ(Rows(), (Rows4{"L3/d", "L4/d", "L5/d", "L6/n"}));
}

// An empty text draws nothing and is not counted; the next new line draws the
// text before it again, done, in the row the empty text took.
TEST(GcodeStrip, AnEmptyTextLeavesItsRowToTheLineBefore) {
    ClearedStrip(60);
    ComStats.GcodeCnt = 0;
    Line("A");
    Line("");
    EXPECT_EQ(Rows(), (Rows4{"A/d", "", "", ""}));
    GcodeViewNewLine();
    EXPECT_EQ(Rows(), (Rows4{"A/d", "A/d", "", ""}));
    EXPECT_EQ(ComStats.GcodeCnt, 1);
}

// A shorter strip keeps the current line as its last row; the rows above it
// are the lines just before.
TEST(GcodeStrip, AShorterStripKeepsTheCurrentLineInView) {
    ClearedStrip(104);  // rows 0..6
    for (const char* l : {"1", "2", "3", "4", "5", "6"}) Line(l);
    GcodeViewSetHeight(30);  // rows 0..1
    EXPECT_EQ(GcodeStrip.currentRow, 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"5/d", "6/n"}));
    Line("7");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"6/d", "7/n"}));
}

// A job's calls reach the strip through the main window's job side.
TEST(GcodeStrip, TheJobWindowFillsTheStrip) {
    GcodeStrip.availableHeight = 20;  // one row
    InstallJobWindow(&TheProgramJobWindow());
    MainJobWindow().StripClear();
    MainJobWindow().StripNewLine();
    MainJobWindow().StripWrite("G1 X1.000");
    InstallJobWindow(nullptr);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"G1 X1.000/n"}));
}

TEST(GcodeStrip, ALongTextIsCutToAShortString) {
    ClearedStrip(30);
    Line(std::string(300, 'X'));
    EXPECT_EQ(GcodeStrip.lastText.size(), 255u);
}

}  // namespace
}  // namespace tolvex
