#include "job/program/Fc16Words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvex {
namespace {

// Words taken from a line with P1 = 3 (name, line, letter, found, value,
// the line afterwards).
struct TakeCase {
    const char* name;
    std::string line;
    char letter;
    bool found;
    long double value;
    std::string rest;
};

const std::vector<TakeCase> kTakes = {
    {"PlainNumber", "G1 X10 Y5", 'X', true, 10, "G1  Y5"},
    {"NegativeNumber", "Z-2.5", 'Z', true, -2.5L, ""},
    {"BlanksAfterTheLetter", "X   7 Y1", 'X', true, 7, " Y1"},
    {"Expression", "X P1*2+1", 'X', true, 7, ""},
    {"ParameterRightAfterTheLetter", "XP1", 'X', true, 3, ""},
    {"Function", "X SQRT(16)", 'X', true, 4, ""},
    // Only the first occurrence counts, and only outside a word.
    {"LetterInsideAWord", "MAX5 A2", 'A', false, 0, "MAX5 A2"},
    {"LetterBeforeAnotherLetter", "AB A2", 'A', false, 0, "AB A2"},
    {"Absent", "G1 Y2", 'X', false, 0, "G1 Y2"},
    // A word without a value is still taken from the line.
    {"NoExpression", "G1 X", 'X', false, 0, "G1 "},
    {"UnknownParameter", "X P9 Y1", 'X', false, 0, " Y1"},
    {"WordsWithoutBlankAreOneExpression", "X10Y5", 'X', false, 0, ""},
    {"TextIsNoNumber", "X \"a\"", 'X', false, 0, ""},
    {"PointWithoutDigitsIsNoNumber", "X5.", 'X', false, 0, ""},
};

class Fc16WordsTake : public testing::TestWithParam<TakeCase> {};

TEST_P(Fc16WordsTake, TakesTheWord) {
    const TakeCase& c = GetParam();
    Fc16Words words;
    ASSERT_TRUE(words.SetParameter("P1", "3"));
    std::string line = c.line;
    long double value = 0;
    EXPECT_EQ(words.Take(c.letter, line, value), c.found);
    if (c.found) { EXPECT_NEAR(static_cast<double>(value), static_cast<double>(c.value), 1e-12); }
    EXPECT_EQ(line, c.rest);
}

INSTANTIATE_TEST_SUITE_P(Words, Fc16WordsTake, testing::ValuesIn(kTakes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Fc16Words, ParametersKeepTheirSlotAndTheirLength) {
    Fc16Words words;
    ASSERT_TRUE(words.SetParameter("P1", "1"));
    ASSERT_TRUE(words.SetParameter("P1", "2"));
    std::string value;
    ASSERT_TRUE(words.Parameter("P1", value));
    EXPECT_EQ(value, "2");
    // Names and values are cut to 20 characters; digits only after the point.
    ASSERT_TRUE(words.SetParameter("P123456789012345678901", "1.23456789012345678901"));
    ASSERT_TRUE(words.Parameter("P1234567890123456789", value));
    EXPECT_EQ(value, "1.234567890123456789");
    ASSERT_TRUE(words.SetParameter("P2", "123456789012345678901.5"));
    ASSERT_TRUE(words.Parameter("P2", value));
    EXPECT_EQ(value, "");
    for (int i = 3; i <= 99; ++i) ASSERT_TRUE(words.SetParameter("P" + std::to_string(i), "0"));
    // All 100 slots used: a new name is refused, a known one still changes.
    EXPECT_FALSE(words.SetParameter("P100", "0"));
    EXPECT_FALSE(words.Parameter("P100", value));
    EXPECT_TRUE(words.SetParameter("P99", "5"));
}

}  // namespace
}  // namespace tolvex
