/*
 * Tests the list that holds a program's lines: appending, walking it by node or by range, cutting
 * long lines, and emptying or replacing the whole list. Storage is watched through the count of
 * big-block bytes in use, compared with its value at the start of the test. Most tests work on a
 * list of their own; one uses the shared NcLineList and empties it again before it ends. A last
 * test covers the number format used in the lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Numbers.h"
#include "job/program/NcLines.h"
#include "job/program/NcProgram.h"
#include "platform/BigBlocks.h"

namespace tolvex {
namespace {

// Follows Next from the head until a null node ends the walk. The texts are copied, so the result
// stays valid after the list is emptied.
std::vector<std::string> Texts(const NcLines& list) {
    std::vector<std::string> out;
    for (NcLine n = list.Head(); n; n = n.Next()) out.emplace_back(n.Text());
    return out;
}

// Head and tail of an empty list are null nodes that test as false, and emptying it again is
// allowed.
TEST(NcLines, EmptyListHasNoNodes) {
    NcLines list;
    EXPECT_FALSE(list.Head());
    EXPECT_FALSE(list.Tail());
    EXPECT_EQ(CountStrings(list), 0u);
    EXPECT_EQ(list.begin(), list.end());
    DeleteAllStrings(list);
    EXPECT_TRUE(list.Empty());
}

// An empty text is a line like any other: it gets its own node and is counted, so five appends
// give five lines.
TEST(NcLines, KeepsAppendOrderAndWalksNodeByNode) {
    NcLines list;
    for (const char* t : {"T1", "G0 X0.0 Y0.0 Z5.0", "", " ;comment", "M5"}) AddString(t, list);

    EXPECT_EQ(Texts(list), (std::vector<std::string>{"T1", "G0 X0.0 Y0.0 Z5.0", "", " ;comment", "M5"}));
    EXPECT_EQ(CountStrings(list), 5u);
    EXPECT_EQ(list.Tail().Text(), "M5");
    EXPECT_FALSE(list.Tail().Next());

    std::vector<std::string> ranged;
    for (std::string_view t : list) ranged.emplace_back(t);
    EXPECT_EQ(ranged, Texts(list));
}

// A caller that passes a null node keeps its old text, so it cannot tell a missing node from the
// output alone.
TEST(NcLines, NodeTextCopiesAndANullNodeLeavesTheOutputAlone) {
    NcLines list;
    AddString("G1 X10.0", list);
    std::string text = "before";
    GetStringNodeText(NcLine(), text);
    EXPECT_EQ(text, "before");
    GetStringNodeText(list.Head(), text);
    EXPECT_EQ(text, "G1 X10.0");
}

TEST(NcLines, LinesAreCutToTheShortStringLimit) {
    const std::string czech = "\xC4\x8D";  // č, two bytes
    struct Case {
        const char* name;
        std::string input;
        std::string stored;
    };
    // The limit is 255 bytes, not characters. "G1 X1.0 ;" takes 9 of them, so 246 bytes of the
    // comment fit. After 254 bytes a two-byte character would end at 256 and is dropped whole
    // instead of being split; after 253 it ends exactly at 255 and stays, and the x behind it
    // goes.
    const std::vector<Case> cases = {
        {"255 bytes stay", std::string(255, 'a'), std::string(255, 'a')},
        {"256 bytes lose the last", std::string(256, 'a'), std::string(255, 'a')},
        {"long comment is cut", "G1 X1.0 ;" + std::string(400, 'c'), "G1 X1.0 ;" + std::string(246, 'c')},
        {"a character on the limit is dropped whole", std::string(254, 'a') + czech, std::string(254, 'a')},
        {"a character before the limit stays", std::string(253, 'a') + czech + "x", std::string(253, 'a') + czech},
    };
    for (const auto& c : cases) {
        NcLines list;
        // Append returns the text as stored, already cut, so a caller can see what the list really
        // holds.
        const std::string_view held = list.Append(c.input);
        EXPECT_EQ(list.Head().Text(), c.stored) << c.name;
        EXPECT_EQ(held, c.stored) << c.name;
    }
}

TEST(NcLines, ManyLinesOfEveryLengthSurviveAcrossBlocks) {
    NcLines list;
    std::vector<std::string> expected;
    for (int i = 0; i < 20000; ++i) {
        std::string t = "G1 X" + std::to_string(i) + ".0";
        t.resize(static_cast<size_t>(i % 256), '#');
        expected.push_back(t);
        // What Append gives is the tail line's own text, also in a new block.
        const std::string_view held = list.Append(t);
        ASSERT_EQ(held.data(), list.Tail().Text().data()) << i;
        ASSERT_EQ(held, t) << i;
    }
    const std::string_view first = list.Head().Text();
    for (int i = 0; i < 50000; ++i) AddString(std::string(255, 'z'), list);

    EXPECT_EQ(first, expected[0]);
    EXPECT_EQ(CountStrings(list), 70000u);
    size_t i = 0;
    // Reads the first 20000 lines again after 50000 more were added, so growth must not have
    // disturbed the earlier texts.
    for (NcLine n = list.Head(); n && i < expected.size(); n = n.Next(), ++i) ASSERT_EQ(n.Text(), expected[i]) << i;
    EXPECT_EQ(list.Tail().Text(), std::string(255, 'z'));
}

// A long program's blocks come from the system directly: emptying, replacing
// or destroying the list must give every one of them back.
TEST(NcLines, LongProgramsGiveTheirBlocksBack) {
    // Measured against a baseline, not zero, because the count is not tied to this test's lists.
    const size_t before = BigBlockBytesInUse();
    const std::string line(200, 'x');
    auto fill = [&](NcLines& list) {
        for (int i = 0; i < 40000; ++i) AddString(line, list);
    };
    {
        NcLines a;
        fill(a);
        // Without big blocks in use here, the equalities below would hold even if nothing was
        // given back.
        EXPECT_GT(BigBlockBytesInUse(), before);
        DeleteAllStrings(a);
        EXPECT_EQ(BigBlockBytesInUse(), before);
        fill(a);
        NcLines b;
        fill(b);
        // The blocks a held must be released and those of b taken over. Both lists are then
        // destroyed at the end of this scope, and the moved blocks must be given back exactly
        // once.
        a = std::move(b);
        EXPECT_EQ(CountStrings(a), 40000u);
        EXPECT_EQ(a.Tail().Text(), line);
    }
    EXPECT_EQ(BigBlockBytesInUse(), before);
}

// A list told that a long program comes takes big blocks from its first
// line on, keeps every line across them and gives them back; a short one,
// and the next program after the list was emptied, start in small blocks.
TEST(NcLines, AListToldOfALongProgramStartsInBigBlocks) {
    const size_t before = BigBlockBytesInUse();
    {
        NcLines list;
        // Too few lines for big blocks, so the first append leaves the count unchanged.
        list.ExpectLines(1000);
        AddString("G1 X1.0", list);
        EXPECT_EQ(BigBlockBytesInUse(), before);
        DeleteAllStrings(list);

        list.ExpectLines(1000000);
        AddString("G1 X1.0", list);
        // One short line already takes a whole big block, exactly kBigBlockAlign bytes.
        EXPECT_EQ(BigBlockBytesInUse(), before + kBigBlockAlign);
        std::vector<std::string> expected{"G1 X1.0"};
        for (int i = 0; i < 300000; ++i) {
            expected.push_back("G1 X" + std::to_string(i) + ".5 Y" + std::to_string(i % 977) + ".25");
            AddString(expected.back(), list);
        }
        // Makes sure that the lines really spread over several blocks before their texts are
        // compared.
        EXPECT_GT(BigBlockBytesInUse(), before + 2 * kBigBlockAlign);
        EXPECT_EQ(Texts(list), expected);

        DeleteAllStrings(list);
        EXPECT_EQ(BigBlockBytesInUse(), before);
        // The hint of a million lines ended with the emptying; otherwise this single line would
        // take a big block again.
        AddString("G1 X1.0", list);
        EXPECT_EQ(BigBlockBytesInUse(), before);
    }
    EXPECT_EQ(BigBlockBytesInUse(), before);
}

TEST(NcLines, EmptiedListIsReusableAndANewListCanTakeItsPlace) {
    NcLines& program = NcLineList;
    AddString("G0 X1.0", program);
    AddString("G0 X2.0", program);
    DeleteAllStrings(program);
    EXPECT_FALSE(program.Head());
    EXPECT_FALSE(program.Tail());

    AddString("T2", program);
    NcLines smoothed;
    AddString("G1 X1.0", smoothed);
    AddString("G1 X2.0", smoothed);
    // Replaces the content and does not append to it: the T2 added above is gone afterwards.
    program = std::move(smoothed);
    EXPECT_EQ(Texts(program), (std::vector<std::string>{"G1 X1.0", "G1 X2.0"}));
    // The list is shared, so lines left here would show up in whatever uses it next.
    DeleteAllStrings(program);
}

// The executor finds commands by searching fixed texts, so every number in a
// line has a point and a decimal, and never a plus sign or an exponent.
TEST(NcLineDialect, NumbersHaveAPointAndNoExponent) {
    // Whole numbers gain ".0", and 1e-13 is too small for the decimals written, so it becomes
    // "0.0" and not an exponent form.
    const std::vector<std::pair<long double, std::string>> cases = {
        {0.1L, "0.1"},   {12, "12.0"},   {-0.5L, "-0.5"},    {5, "5.0"},
        {-3.25L, "-3.25"}, {1200, "1200.0"}, {0, "0.0"}, {1e-13L, "0.0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FloatToTrimStr(value), text) << static_cast<double>(value);
}

}  // namespace
}  // namespace tolvex
