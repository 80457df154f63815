/*
 * Feeds small SHP texts to the stroke font reader and looks at the shapes left in the font slot.
 * The first tests parse strings directly; the later ones write files into a temporary program
 * folder and go through LoadFont or InitStrokeFonts, which also pick the slot. FontSlots is a
 * global table, so tests that use it hold a FontsScope.
 */
#include "job/text/ShpFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "job/text/FontSlots.h"
#include "job/text/InternalFont.h"
#include "base/MsgTable.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "job/TextTestSupport.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

// Returns just the declared bytes of a shape; the slack stored behind them is left out, and a
// count of 0 gives an empty vector.
std::vector<int> BytesOf(const FontSlot& slot, int shape) {
    return {slot.Bytes[shape].begin(), slot.Bytes[shape].begin() + slot.Count[shape]};
}

// A leading zero marks a hex number: 00041 is 65. Numbers above a byte are taken as Unicode and
// mapped to Windows-1250, so 0010D (č) lands in shape 232.
TEST(ShpFont, HexNumbersAndUnicodeCzechLettersPickTheShape) {
    test::FontsScope fonts;
    const std::string shp =
        "; a comment before the first shape\n"
        "*00041,3,capital A\n"
        "2,8,(1,2),0\n"  // one item too many for 3 is still within the slack
        "*0010D,2,small c with caron\n"
        "1,0\n"
        "*00100,2,A with macron: not a Windows-1250 letter\n"
        "016,0\n"
        "*0,4,header\n"
        "100,34,2,0\n";
    FontSlot& slot = fonts.Add("T.SHP", shp);
    EXPECT_EQ(slot.Count[65], 3);
    EXPECT_EQ(BytesOf(slot, 65), (std::vector<int>{2, 8, 1}));
    // The fourth item is kept in the slack, behind the declared count of 3. Storage is the count
    // plus 16, hence 19 below.
    EXPECT_EQ(slot.Bytes[65][3], 2);
    EXPECT_EQ(slot.Count[232], 2);
    // Shape 256's line went nowhere: č keeps its two bytes and its slack is zero.
    EXPECT_EQ(BytesOf(slot, 232), (std::vector<int>{1, 0}));
    EXPECT_EQ(slot.Bytes[232][2], 0);
    EXPECT_EQ(slot.Count[0], 4);
    EXPECT_EQ(slot.Bytes[65].size(), 3u + 16u);
}

// The leading zero means hex for items too: 012 gives 18 and 014 gives 20. Parentheses and blanks
// only separate.
TEST(ShpFont, DefinitionItemsTakeSignsHexAndParentheses) {
    FontSlot slot;
    ASSERT_TRUE(ReadShpText("*65,7,A\n2, 8, (-3, 012), 1, 014, 0\n", slot));
    EXPECT_EQ(BytesOf(slot, 65), (std::vector<int>{2, 8, -3, 18, 1, 20, 0}));
}

struct MalformedCase {
    const char* name;
    const char* text;
};
// For the overflow row, a count of 1 leaves room for 17 items and the list runs past that. 70000
// is above the 16-bit limit of 65535.
const MalformedCase kMalformed[] = {
    {"item is not a number", "*65,3,A\n2,x,0\n"},
    {"item beyond a byte", "*65,3,A\n2,256,0\n"},
    {"more bytes than count + 16", "*65,1,A\n1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\n"},
    {"header without a count", "*65\n2,0\n"},
    {"negative count", "*65,-1,A\n0\n"},
    {"count beyond 16 bits", "*65,70000,A\n0\n"},
};

TEST(ShpFont, MalformedTextIsRefusedWithoutReadingPastTheShape) {
    for (const MalformedCase& c : kMalformed) {
        FontSlot slot;
        EXPECT_FALSE(ReadShpText(c.text, slot)) << c.name;
        for (const auto& bytes : slot.Bytes) EXPECT_LE(bytes.size(), 65535u) << c.name;
    }
}

// The star line has a name where the number belongs, so it and its data line are passed over.
// Count[0] stays 0, and the shape after it still loads.
TEST(ShpFont, AUnicodeFontHeaderIsSkippedNotRefused) {
    FontSlot slot;
    EXPECT_TRUE(ReadShpText("*UNIFONT,6,name\n100,34,2,0,0,0\n*00041,2,A\n1,0\n", slot));
    EXPECT_EQ(slot.Count[65], 2);
    EXPECT_EQ(slot.Count[0], 0);
}

TEST(ShpFont, LoadFontFindsTheFileInAnyCaseAndReusesItsSlot) {
    test::TempProgDir dir;
    test::FontsScope fonts;
    dir.Write("font/Stroke.shp", "*0,4,hdr\n100,34,2,0\n*65,2,A\n1,0\n");
    LoadFont("STROKE.SHP");
    const int slot = FindFontSlot("STROKE.SHP");
    ASSERT_EQ(slot, 0);
    EXPECT_EQ(FontSlots[slot].Count[65], 2);

    // The file now defines B instead of A, so a reload that kept old shapes would show up in
    // Count[65].
    dir.Write("font/Stroke.shp", "*0,4,hdr\n100,34,2,0\n*66,2,B\n1,0\n");
    LoadFont("stroke.shp");
    EXPECT_EQ(FindFontSlot("STROKE.SHP"), 0);
    EXPECT_EQ(FirstFreeFontSlot(), 1);
    EXPECT_EQ(FontSlots[0].Count[65], 0);
    EXPECT_EQ(FontSlots[0].Count[66], 2);
}

// Reading stops at the item zz: shape 65 from before it stays, shape 67 after it is never reached.
// The font still keeps its slot.
TEST(ShpFont, AMalformedFileIsReportedAndKeepsTheShapesReadSoFar) {
    test::TempProgDir dir;
    test::FontsScope fonts;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(MrOk, {}, "TTolvMsgDialog");
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    dir.Write("FONT/BAD.SHP", "*65,2,A\n1,0\n*66,2,B\n1,zz\n*67,2,C\n1,0\n");
    LoadFont("BAD.SHP");
    const FontSlot& slot = FontSlots[FindFontSlot("BAD.SHP")];
    EXPECT_EQ(slot.Count[65], 2);
    EXPECT_EQ(slot.Count[67], 0);
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, Msg(334) + "BAD.SHP");
    EXPECT_EQ(op.questions[0].kind, MkError);
    EXPECT_TRUE(test::LoggedWith("Err:Font read FAILED (BAD.SHP) ErCode:"));
}

TEST(ShpFont, AllSlotsTakenLeavesTheFontOut) {
    test::TempProgDir dir;
    test::FontsScope fonts;
    // A slot with a name counts as taken, so naming them all leaves no room for either a file or
    // the built-in font.
    for (FontSlot& s : FontSlots) s.Name = "X";
    dir.Write("FONT/NEW.SHP", "*65,2,A\n1,0\n");
    LoadFont("NEW.SHP");
    EXPECT_EQ(FindFontSlot("NEW.SHP"), -1);
    InstallInternalFont();
    EXPECT_EQ(FindFontSlot(InternalFontName), -1);
}

TEST(ShpFont, StartUpLoadsTheBuiltInFontThenTheFontFolder) {
    test::TempProgDir dir;
    test::FontsScope fonts;
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    InitStrokeFonts();
    EXPECT_EQ(FindFontSlot("YF01.SHP"), 0);
    EXPECT_TRUE(test::LoggedWith("Sys:Init Internal font"));
    EXPECT_TRUE(test::LoggedWith("Err:No ext.fonts"));

    // b is written before a, yet a must get the lower slot: files load in name order, not in order
    // of creation. The .txt file is ignored despite its valid content.
    dir.Write("Font/b.Shp", "*65,2,A\n1,0\n");
    dir.Write("Font/a.SHP", "*65,2,A\n1,0\n");
    dir.Write("Font/notes.txt", "*65,2,A\n1,0\n");
    InitStrokeFonts();
    EXPECT_EQ(FindFontSlot("YF01.SHP"), 0);
    EXPECT_EQ(FindFontSlot("A.SHP"), 1);
    EXPECT_EQ(FindFontSlot("B.SHP"), 2);
    EXPECT_EQ(FirstFreeFontSlot(), 3);
    EXPECT_TRUE(test::LoggedWith("Sys:Load ext. fonts=a.SHP"));
}

}  // namespace
}  // namespace tolvex
