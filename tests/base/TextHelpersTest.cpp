/*
 * Checks the small text helpers and the line counter with tables of inputs and expected outputs.
 * The text helpers need no set-up, while the counter's tests write files into a temporary
 * directory, read the shared system log to see what was reported, and script the operator's answer
 * where a message box is expected. Failures print the input of the row, so a broken case can be
 * found without a debugger.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/FileLineCount.h"
#include "base/TextHelpers.h"
#include "base/TextInPlace.h"
#include "base/MsgTable.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

TEST(Trim, BlanksAndControlCharactersGoFromEitherEnd) {
    const struct {
        const char* text;
        const char* both;
        const char* left;
        const char* right;
    } cases[] = {
        {"", "", "", ""},
        {"  \t ", "", "", ""},
        {" a b ", "a b", "a b ", " a b"},
        {"\r\nCOM1=/dev/ttyUSB0\r", "COM1=/dev/ttyUSB0", "COM1=/dev/ttyUSB0\r", "\r\nCOM1=/dev/ttyUSB0"},
        {"\x01žluť\x1f", "žluť", "žluť\x1f", "\x01žluť"},  // UTF-8 bytes are above the space
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Trim(c.text), c.both) << c.text;
        EXPECT_EQ(TrimLeft(c.text), c.left) << c.text;
        EXPECT_EQ(TrimRight(c.text), c.right) << c.text;
    }
}

TEST(TextHelpers, UpperCaseStrChangesOnlyAsciiLetters) {
    // The old content must be overwritten even when the input is empty, so the output starts
    // non-empty.
    std::string out = "stale";
    UpperCaseStr("", out);
    EXPECT_EQ(out, "");
    UpperCaseStr("abc xyz-09_Ž řádek", out);
    EXPECT_EQ(out, "ABC XYZ-09_Ž řáDEK");
    EXPECT_EQ(UpperCaseStr("g1 x5"), "G1 X5");
}

// Every byte value at every place of a word of eight and of the rest.
TEST(TextHelpers, UpperCaseInPlaceChangesOnlyAsciiLettersAnywhere) {
    // Length 7 stays below one word, 8 and 16 are whole words, and 13 and 23 leave a rest of 5 and
    // 7 bytes, so both ways of working and the border between them are met.
    for (size_t length : {7u, 8u, 13u, 16u, 23u}) {
        for (size_t at = 0; at < length; ++at) {
            for (int b = 0; b < 256; ++b) {
                std::string text(length, 'q');
                text[at] = static_cast<char>(b);
                UpperCaseInPlace(text);
                std::string expected(length, 'Q');
                // Lower and upper case ASCII letters lie 32 apart: 'a' is 97 and 'A' is 65. Bytes
                // from 128 up must come back unchanged, or UTF-8 text would be broken.
                expected[at] = b >= 'a' && b <= 'z' ? static_cast<char>(b - 32) : static_cast<char>(b);
                ASSERT_EQ(text, expected) << "byte " << b << " at " << at << " of " << length;
            }
        }
    }
}

TEST(TextHelpers, OnlyLettersDigitsDashUnderscoreAndDotStayInAFileNamePart) {
    // Replacement goes byte by byte: č is two bytes in UTF-8 and becomes two underscores. Dots
    // stay, so "../a/b" loses its slashes and turns into ".._a_b".
    const std::pair<const char*, const char*> cases[] = {
        {"10000001", "10000001"}, {"YKC-Ip_171.v2", "YKC-Ip_171.v2"}, {"", ""},
        {"../a/b", ".._a_b"},     {"a\\b", "a_b"},                    {"YKC 33", "YKC_33"},
        {"x\n", "x_"},            {"č", "__"},
    };
    for (const auto& [text, part] : cases) EXPECT_EQ(FileNamePart(text), part) << text;
}

TEST(TextHelpers, BoolToTextAndIsOneTakeOnlyOneAsTrue) {
    const struct {
        uint8_t flag;
        const char* text;
    } cases[] = {{0, "false"}, {1, "true"}, {2, "false"}, {255, "false"}};
    for (const auto& c : cases) {
        std::string out;
        BoolToText(c.flag, out);
        EXPECT_EQ(out, c.text) << int(c.flag);
        EXPECT_EQ(IsOne(c.flag), c.flag == 1) << int(c.flag);
    }
}

// Kind 0 with position 0 means that no operator was found; otherwise the position is one-based.
// The leftmost operator does not simply win: "a<b<=c" gives kind 4 at position 4, past the plain <
// at 2.
struct CompareCase {
    const char* text;
    int kind;
    int position;
};

const CompareCase kCompareCases[] = {
    {"a=b", 1, 2},   {"a<b", 2, 2},     {"a>b", 3, 2},     {"a<=b", 4, 2},   {"a>=b", 5, 2},
    {"a<>b", 6, 2},  {"ab", 0, 0},      {"", 0, 0},        {"abc>=10", 5, 4}, {"x=1<>2", 1, 2},
    {"<", 2, 1},     {"a<b<=c", 4, 4},  {"a>b<>c", 6, 4},
};

TEST(TextHelpers, CompareOperatorKindAndPosition) {
    for (const auto& c : kCompareCases) {
        SCOPED_TRACE(c.text);
        // Starting from -1 shows that the position is written as 0 when there is no operator, and
        // not left alone.
        int position = -1;
        EXPECT_EQ(CompareOpKind(c.text), c.kind);
        EXPECT_EQ(CompareOpPos(c.text, position), c.kind);
        EXPECT_EQ(position, c.position);
    }
}

TEST(TextHelpers, FindArithOperatorGivesTheFirstOneBasedPosition) {
    const struct {
        const char* text;
        int position;
    } cases[] = {{"12", 0}, {"", 0}, {"-5", 1}, {"2+3*4", 2}, {"2*3+4", 2}, {"10/2", 3}, {"1e-3", 3}};
    // A sign counts as an operator wherever it stands: "-5" gives 1, and the minus of the exponent
    // in "1e-3" gives 3.
    for (const auto& c : cases) EXPECT_EQ(FindArithOperator(c.text), c.position) << c.text;
}

// Looks for a part of a line, because the logged lines carry more text around the piece searched
// for.
bool SysLogHas(const std::string& piece) {
    for (const auto& line : Log.SysRing().lines)
        if (line.find(piece) != std::string::npos) return true;
    return false;
}

TEST(CountFileLines, CountsLinesWithOrWithoutTheLastLineEnd) {
    test::TempProgDir dir;
    Log.SetSysLogSize(100);
    const struct {
        const char* content;
        int lines;
    } cases[] = {{"", 0}, {"a", 1}, {"a\n", 1}, {"a\r\nb\r\n", 2}, {"a\nb", 2}, {"\n\n\n", 3}, {"a\n\nb\n", 3}};
    for (const auto& c : cases) {
        dir.Write("f.txt", c.content);
        EXPECT_EQ(CountFileLines(dir.File("f.txt")), c.lines) << c.content;
    }
    EXPECT_TRUE(SysLogHas("] Sys:Line count Start"));
    EXPECT_TRUE(SysLogHas("] Sys:Line count End"));
}

TEST(CountFileLines, MissingFileGivesZeroAndLogsNothing) {
    test::TempProgDir dir;
    Log.SetSysLogSize(100);
    // The log is shared by the whole process, so lines left by an earlier count would make the
    // check for no "Line count" fail.
    for (auto& l : Log.SysRing().lines) l.clear();
    EXPECT_EQ(CountFileLines(dir.File("none.txt")), 0);
    EXPECT_EQ(CountFileLines(dir.Path()), 0);
    EXPECT_FALSE(SysLogHas("Line count"));
}

TEST(CountFileLines, ReadFailureIsLoggedShownAndGivesZero) {
    // The process's own memory file opens but fails on the first read.
    const std::string name = "/proc/self/mem";
    Log.SetSysLogSize(100);
    test::ScriptedOperator op;
    OperatorScope scope(op);
    // The answer has to be queued before the call, because the message box is asked from inside
    // CountFileLines.
    op.Then(1, {}, "TTolvMsgDialog");
    EXPECT_EQ(CountFileLines(name), 0);
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, "Chyba počtu řádků souboru:" + name);
    EXPECT_EQ(op.questions[0].kind, MkError);
    EXPECT_EQ(op.questions[0].buttons, MbOk);
    EXPECT_TRUE(SysLogHas("Err:Line count End, FAILED (" + name + ") ErCode:"));
}

}  // namespace
}  // namespace tolvex
