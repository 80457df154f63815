/*
 * Checks the two parts beneath the message box: PrepareMsgText, which breaks long runs without
 * blanks so that the label can show them, and TMsgStack, which holds the waiting messages. The
 * text cases form one table, run as a parameterised test with one instance per row. The stack
 * tests use a local TMsgStack, so nothing carries over between them.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/MsgStack.h"

namespace tolvex {
namespace {

struct PrepCase {
    const char* name;
    std::string text;
    std::string expected;
};

// Must stay above the table: objects in one source file are initialised in the order they are
// defined, and the rows copy these strings.
const std::string A35(35, 'a');
const std::string B35(35, 'b');

// The count runs from the last blank or line break and covers characters. For the quoted value,
// "LimitX=" is 7, so 28 sevens fill the first 35, and the other 32 with the three dots fill the
// next. Hence the break just before " (není číslo)".
const PrepCase kPrepCases[] = {
    {"short text unchanged", "Chyba disku", "Chyba disku"},
    {"75 without blanks: 35, 35 and 5", A35 + B35 + "ccccc", A35 + "\r\n" + B35 + "\r\nccccc"},
    {"with blanks the label wraps", "Chyba při spuštění (Cfg manažer), soubor nelze otevřít ani přečíst",
     "Chyba při spuštění (Cfg manažer), soubor nelze otevřít ani přečíst"},
    // The label wraps only at blanks: a run is broken once it reaches 35,
    // however far its blank lies behind (a cut value quoted in a cause).
    {"a run after a blank is broken at its own 35", std::string(30, 'x') + " " + std::string(40, 'y'),
     std::string(30, 'x') + " " + std::string(35, 'y') + "\r\nyyyyy"},
    {"a quoted value cut short never runs past 35",
     "řádek 3: LimitX=" + std::string(60, '7') + "... (není číslo)",
     "řádek 3: LimitX=" + std::string(28, '7') + "\r\n" + std::string(32, '7') + "...\r\n (není číslo)"},
    {"own line break starts the count again", std::string(20, 'a') + "\r\n" + std::string(34, 'b'),
     std::string(20, 'a') + "\r\n" + std::string(34, 'b')},
    {"run after a line break is broken at 35", "ab\r\n" + B35 + "c", "ab\r\n" + B35 + "\r\nc"},
    {"blank in one count does not carry into the next", std::string(34, 'a') + " " + B35 + "x",
     std::string(34, 'a') + " " + B35 + "\r\nx"},
    {"characters, not bytes, are counted", std::string("č") + std::string(34, 'a') + "ř",
     std::string("č") + std::string(34, 'a') + "\r\nř"},
    // A damaged file's path: its name stays whole on the next line.
    {"a path breaks after its last folder", "/tmp/tolvex-test-2Yq1fZ/Gcode.gcfg: x",
     "/tmp/tolvex-test-2Yq1fZ/\r\nGcode.gcfg: x"},
    {"a path whose name does not fit breaks again at 35", "/a/" + A35 + B35 + "c",
     "/a/\r\n" + A35 + "\r\n" + B35 + "\r\nc"},
};

class PrepareMsgTextTable : public testing::TestWithParam<PrepCase> {};

TEST_P(PrepareMsgTextTable, BreaksOnlyBlankFreeRuns) {
    EXPECT_EQ(PrepareMsgText(GetParam().text), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, PrepareMsgTextTable, testing::ValuesIn(kPrepCases));

TEST(TMsgStack, PushPopKeepOrder) {
    TMsgStack s;
    s.Push({"first", 4, 1});
    s.Push({"second", 3, 3});
    EXPECT_EQ(s.Top(), 2);
    EXPECT_EQ(s.Shown().text, "second");
    EXPECT_EQ(s.Pop().text, "second");
    EXPECT_EQ(s.Shown().text, "first");
    s.Pop();
    EXPECT_EQ(s.Top(), 0);
    // Popping an empty stack gives an empty entry and leaves Top at 0 instead of letting it go
    // negative.
    EXPECT_EQ(s.Pop().text, "");
    EXPECT_EQ(s.Top(), 0);
}

TEST(TMsgStack, FullStackDropsTheOldestWaiting) {
    TMsgStack s;
    for (int i = 1; i <= TMsgStack::kCapacity; ++i) EXPECT_TRUE(s.Push({"m" + std::to_string(i), 4, 1}));
    RMsgHist dropped;
    // False does not mean the message was refused. It is on the stack as m101, and the oldest
    // entry was moved out to the second argument to make room.
    EXPECT_FALSE(s.Push({"m101", 4, 1}, &dropped));
    EXPECT_EQ(dropped.text, "m1");
    EXPECT_EQ(s.Top(), TMsgStack::kCapacity);
    EXPECT_EQ(s.Entry(0).text, "m2");
    EXPECT_EQ(s.Shown().text, "m101");
}

}  // namespace
}  // namespace tolvex
