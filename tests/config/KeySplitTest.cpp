/*
 * Pins down how a configuration line is cut into key and value. SplitKeyValue cuts at a comparison
 * operator and leaves the caller's value alone when it finds none. ReadCfgLine fills a CfgLine
 * with the upper-case key, the value text as written and the value's first word in upper case.
 */
#include "config/KeySplit.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

struct SplitCase {
    const char* line;
    const char* key;
    const char* value;   // nullptr: the value passed in stays
};

// Which operator wins does not depend on position alone: "X=a>=b" is cut at ">=", giving the key
// "X=a", while "A<B>=C" is cut at "<". Blanks and tabs in front of the key are dropped, but a
// blank before the operator stays in it.
const SplitCase kSplitCases[] = {
    {"A<B>=C", "A", "B>=C"},
    {"X=a>=b", "X=a", "b"},
    {"GridDist =5", "GridDist ", "5"},
    {"Key<=5", "Key", "5"},
    {"  \tLead=  v ", "Lead", "  v "},
    {"a<>b", "a", "b"},
    {"a>b", "a", "b"},
    {"a<b", "a", "b"},
    {"a=b=c", "a", "b=c"},
    {"x<>y=z", "x<>y", "z"},            // "=" wins as neither "<=" nor ">=" occurs
    {"  SETUP  ", "SETUP", nullptr},
    {"     ", "", nullptr},
};

TEST(SplitKeyValue, TableOfLines) {
    for (const auto& c : kSplitCases) {
        std::string key = "old", value = "kept";
        SplitKeyValue(c.line, key, value);
        EXPECT_EQ(key, c.key) << c.line;
        EXPECT_EQ(value, c.value ? c.value : "kept") << c.line;
    }
}

// 200 characters is the longest key kept: at 201 the split still succeeds and delivers "1", but
// the key is emptied.
TEST(SplitKeyValue, OperatorsBeyond255CharactersAreNotSeenAndLongKeysComeBackEmpty) {
    std::string key, value = "kept";
    EXPECT_FALSE(SplitKeyValue(std::string(300, 'a') + "=1", key, value));
    EXPECT_EQ(value, "kept");
    EXPECT_TRUE(SplitKeyValue(std::string(201, 'k') + "=1", key, value));
    EXPECT_EQ(key, "");
    EXPECT_EQ(value, "1");
    SplitKeyValue(std::string(200, 'k') + "=2", key, value);
    EXPECT_EQ(key.size(), 200u);
}

struct CfgLineCase {
    const char* line;
    const char* key;
    const char* raw;
    const char* word;
};

const CfgLineCase kCfgLineCases[] = {
    {"  Baud=115200", "BAUD", "115200", "115200"},
    {"baud=9600", "BAUD", "9600", "9600"},
    {"  Baud =9600", "BAUD ", "9600", "9600"},        // blank before "=": matches no key
    {"  CfgHeslo=abc def", "CFGHESLO", "abc def", "ABC"},
    {"  X= TRUE", "X", " TRUE", ""},                 // blank after "=": empty word
    {"  Note=Příliš žluťoučký", "NOTE", "Příliš žluťoučký", "PříLIš"},  // only a..z change case
};

TEST(ReadCfgLine, SplitsKeyRawAndWord) {
    for (const auto& c : kCfgLineCases) {
        CfgLine l;
        ReadCfgLine(c.line, l);
        EXPECT_TRUE(l.hasValue) << c.line;
        EXPECT_EQ(l.key, c.key) << c.line;
        EXPECT_EQ(l.raw, c.raw) << c.line;
        EXPECT_EQ(l.word, c.word) << c.line;
    }
}

// One CfgLine serves both reads, so word still holds 19200 after "[COM]"; a caller has to look at
// hasValue before using the value.
TEST(ReadCfgLine, LineWithoutEqualsKeepsThePreviousValueAndMatchesNothing) {
    CfgLine l;
    ReadCfgLine("  Baud=19200", l);
    ReadCfgLine("[COM]", l);
    EXPECT_FALSE(l.hasValue);
    EXPECT_EQ(l.key, "[COM]");
    EXPECT_EQ(l.word, "19200");
}

}  // namespace
}  // namespace tolvex
