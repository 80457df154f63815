#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "job/program/NcNumbers.h"

namespace tolvex {
namespace {

std::string Trim(long double v) {
    std::string s;
    AppendTrimNumber(s, v);
    return s;
}

TEST(NcNumbers, TextEqualsTheDialectFormatterEverywhere) {
    std::vector<long double> values = {0.0L, -0.0L, 5, -3.25L, 0.1L, 1200, 12.0L, -0.5L, 1e-13L, -1e-13L,
                                       4.9999999999995e-13L, 5.0000000000005e-13L, 0.0000005L, 999999.9999999999L,
                                       1e6L, -1e6L, 123456789.123456789L, 1e300L, -2.5e-7L, 0.1234567890125L};
    // One to twelve decimals, exact in binary: every count of trailing zeros.
    for (long double v = 1.5L, step = 0.5L; step > 1e-12L; step /= 2, v = 1 + step) values.push_back(v);
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> wide(-2e6, 2e6);
    std::uniform_int_distribution<int> milli(-500000, 500000);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(wide(rng));
        // Values as programs hold them: three decimals, and their products.
        values.push_back(milli(rng) / 1000.0L);
        values.push_back(milli(rng) / 1000.0L * 25.4L);
        values.push_back(milli(rng) / 1000.0L / 3);
    }
    for (long double v : values) ASSERT_EQ(Trim(v), FloatToTrimStr(v)) << static_cast<double>(v);
    EXPECT_EQ(Trim(5), "5.0");
    EXPECT_EQ(Trim(-3.25L), "-3.25");
}

// The value a writer is told its text holds is, to the last bit, what
// reading the text gives.
TEST(NcNumbers, ValueToldIsTheTextsValue) {
    std::vector<long double> values = {0.0L, -0.0L, 5, -3.25L, 0.1L, 1200, 1e-13L, -1e-13L, 4.9999999999995e-13L,
                                       999999.9999999999L, 999999.99999999999L, 1e6L, -1e6L, 123456789.123456789L,
                                       1e300L, -2.5e-7L, 0.1234567890125L, 0.0000005L};
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> wide(-2e6, 2e6);
    std::uniform_int_distribution<int> milli(-500000, 500000);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(wide(rng));
        values.push_back(milli(rng) / 1000.0L * 25.4L);
        values.push_back(milli(rng) / 1000.0L / 3);
    }
    for (long double v : values) {
        std::string text = "X";
        long double told = 99;
        ASSERT_TRUE(AppendTrimNumber(text, v, told)) << static_cast<double>(v);
        EXPECT_EQ(text, "X" + Trim(v));
        long double read = 0;
        ASSERT_TRUE(ParseNcNumber(std::string_view(text).substr(1), read)) << text;
        ASSERT_EQ(std::memcmp(&told, &read, 10), 0) << text;
    }
    // A text that is no number run is not vouched for.
    std::string text;
    long double told;
    EXPECT_FALSE(AppendTrimNumber(text, std::numeric_limits<long double>::infinity(), told));
    EXPECT_EQ(text, Trim(std::numeric_limits<long double>::infinity()));
}

TEST(NcNumbers, ConversionOfAWordsNumber) {
    struct Case {
        const char* text;
        bool ok;
        long double value;
    };
    const std::vector<Case> cases = {
        {"10", true, 10},        {"-2.5", true, -2.5L},   {".5", true, 0.5L},   {"5.", true, 5},
        {"-0.001", true, -0.001L}, {"007", true, 7},      {"", false, 0},       {"-", false, 0},
        {".", false, 0},         {"1.2.3", false, 0},     {"1-2", false, 0},    {"--1", false, 0},
        {"+1.25", true, 1.25L},  {"+.5", true, 0.5L},     {"+", false, 0},      {"+-1", false, 0},
        {"-+1", false, 0},       {"++1", false, 0},
        {"12345678901234567890123", true, 12345678901234567890123.0L},
        {"0.1234567890123456789012", true, 0.1234567890123456789012L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        long double v = 99;
        EXPECT_EQ(ParseNcNumber(c.text, v), c.ok);
        if (c.ok) {
            long double exact = 0;
            const char* text = c.text[0] == '+' ? c.text + 1 : c.text;
            std::from_chars(text, text + std::char_traits<char>::length(text), exact);
            EXPECT_EQ(v, exact);
        } else {
            EXPECT_EQ(v, 0);
        }
    }
}

// The one-pass conversion of a word's run must find the same end, the same
// success and the same value, to the bit, as the run found first and then
// converted, wherever the run stands and whatever follows it.
TEST(NcNumbers, OnePassRunMatchesTheRunThenItsConversion) {
    const char* const runs[] = {"10",     "-2.5",   ".5",    "5.",     "-0.001", "007",   "",      "-",
                                ".",      "1.2.3",  "1-2",   "--1",    "+1.25",  "+.5",   "+",     "+-1",
                                "-+1",    "++1",    "-0",    "199.63", "0.035",  "-.5",   "+5-",   "12e3",
                                "123456789012345678", "1234567890123456789", "0.1234567890123456789012"};
    const char* const after[] = {"", " Y1", "Y2", "E5", ";"};
    for (const char* run : runs) {
        for (const char* tail : after) {
            const std::string line = std::string("X ") + run + tail;
            SCOPED_TRACE(line);
            long double expected = 99, got = 98;
            const size_t end = NumberRunEnd(line, 2);
            const bool expectedOk = ParseNcNumber(std::string_view(line).substr(2, end - 2), expected);
            bool ok = !expectedOk;
            EXPECT_EQ(ParseNumberRun(line, 2, got, ok), end);
            EXPECT_EQ(ok, expectedOk);
            EXPECT_EQ(std::memcmp(&got, &expected, 10), 0) << static_cast<double>(got) << " " << static_cast<double>(expected);
        }
    }
}

}  // namespace
}  // namespace tolvex
