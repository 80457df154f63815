/*
 * Checks how one line of a language file is taken apart, working on plain strings with no file,
 * log or text table behind it. ReadLangLine cuts a line into key and value, IsSectionKey tells a
 * section line by its brackets, and NumberedKey turns a key such as MSG5 into its table index. The
 * cases sit in tables, and each loop traces the case at work, so a failure names its row.
 */
#include "lang/LanguageLines.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvex {
namespace {

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct LineCase {
    const char* name;
    std::string line;
    std::string key;
    std::string value;
};

// In the last row the 5 characters of "Msg5=" and 295 letters make 300. Cut to 255, the line
// leaves 250 letters in the value, although each letter takes two bytes.
const LineCase kLines[] = {
    {"lower-case key is upper-cased", "msg5=x", "MSG5", "x"},
    {"blank after the equals sign stays", "Msg5= Text", "MSG5", " Text"},
    {"further equals signs belong to the value", "a=b=c", "A", "b=c"},
    {"blanks around the key go", "  key \t= value  ", "KEY", " value"},
    {"trailing blanks never reach the value", "Msg5=Text   ", "MSG5", "Text"},
    {"comment from the first semicolon", "Msg5=abc ; note", "MSG5", "abc"},
    {"semicolon ends a value", "Msg5=a;b=c", "MSG5", "a"},
    {"whole-line comment", "; Msg5=x", "", ""},
    {"empty value empties", "Msg5=", "MSG5", ""},
    {"only a..z change in a key", "čásT=x", "čáST", "x"},
    {"line without equals keeps its case", "  [messages]  ", "[messages]", ""},
    {"section line with a comment", "[Messages] ; the messages", "[Messages]", ""},
    {"control characters at the ends go", "\tMsg7=x\r", "MSG7", "x"},
    {"empty line", "", "", ""},
    {"a line of 300 characters counts as its first 255", "Msg5=" + Repeat("é", 295), "MSG5", Repeat("é", 250)},
};

TEST(LanguageLines, LinesAreCutIntoKeyAndValue) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.name);
        const LangLine line = ReadLangLine(c.line);
        EXPECT_EQ(line.key, c.key);
        EXPECT_EQ(line.value, c.value);
    }
}

TEST(LanguageLines, SectionKeysAreBracketed) {
    EXPECT_TRUE(IsSectionKey("[Messages]"));
    EXPECT_TRUE(IsSectionKey("[MESSAGES]"));
    EXPECT_FALSE(IsSectionKey("[Messages"));
    EXPECT_FALSE(IsSectionKey("Messages]"));
    EXPECT_FALSE(IsSectionKey("["));
    EXPECT_FALSE(IsSectionKey(""));
}

struct NumberCase {
    const char* key;
    const char* prefix;
    int first;
    int last;
    int expected;
};

// A result of -1 means no match, which cannot be mistaken for an index because the ranges start at
// 0 or 1. FUNC0 is therefore a hit while MSG0 is not. The eleven-digit number is too large for a
// 32-bit int and must be refused, not wrapped into the range.
const NumberCase kNumbers[] = {
    {"MSG5", "MSG", 1, 411, 5},       {"MSG411", "MSG", 1, 411, 411}, {"MSG412", "MSG", 1, 411, -1},
    {"MSG0", "MSG", 1, 411, -1},      {"MSG05", "MSG", 1, 411, -1},   {"MSG", "MSG", 1, 411, -1},
    {"MSG5A", "MSG", 1, 411, -1},     {"MSG-5", "MSG", 1, 411, -1},   {"MSG+5", "MSG", 1, 411, -1},
    {"MSG 5", "MSG", 1, 411, -1},     {"MSG99999999999", "MSG", 1, 411, -1},
    {"FUNC0", "FUNC", 0, 51, 0},      {"FUNC00", "FUNC", 0, 51, -1},  {"FUNC51", "FUNC", 0, 51, 51},
    {"MSTAT48", "MSTAT", 1, 48, 48},  {"MSTAT5", "MSG", 1, 411, -1},
};

TEST(LanguageLines, NumberedKeysTakeOnlyPlainDecimalNumbersInRange) {
    for (const NumberCase& c : kNumbers) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(NumberedKey(c.key, c.prefix, c.first, c.last), c.expected);
    }
}

}  // namespace
}  // namespace tolvex
