#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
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

// The same text as printf's correctly rounded twelve decimals, cut to the
// dialect's twenty characters with trailing zeros dropped: an independent
// reference for the digits, the rounding and the sign.
std::string PrintfTrim(long double v) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.12Lf", v);
    std::string s = buf;
    const size_t point = s.find('.');
    if (point == std::string::npos) return s;
    if (point >= 20) return s.substr(0, point) + ".0";
    if (s.size() > 20) s.resize(20);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s += '0';
    return s;
}

TEST(NcNumbers, TextEqualsPrintfsRoundingAtTheEdges) {
    std::vector<long double> values = {0.0L, -0.0L, 1e-7L, -1e-7L, 1e-12L, 5e-13L, -5e-13L, 1e15L, -1e18L,
                                       123456.789012345678L, 0.999999999999499L, 0.9999999999995L,
                                       std::nextafter(1e6L, 0.0L), -std::nextafter(1e6L, 0.0L), 999999.5L,
                                       99999.9999999999995L, 100000, 10, 1};
    // Halves of the last decimal and their neighbours: the rounding must
    // go the way the exact binary value says, to the last bit.
    for (long double base : {0.0L, 1.0L, 12.0L, 345.0L, 99999.0L}) {
        for (int k : {1, 3, 7, 123456789}) {
            const long double half = base + (k + 0.5L) * 1e-12L;
            values.push_back(half);
            values.push_back(std::nextafter(half, 0.0L));
            values.push_back(std::nextafter(half, 1e9L));
            values.push_back(-half);
        }
    }
    // Every count of integer digits, with decimals of every length.
    for (long double p = 1; p < 1e7L; p *= 10)
        for (long double f : {0.0L, 0.5L, 0.25L, 0.001L, 0.123456789012L, 0.000000000001L}) values.push_back(p + f);
    std::mt19937_64 rng(2024);
    std::uniform_int_distribution<int> exponent(-16, 8);
    for (int i = 0; i < 5000; ++i) {
        const long double v = std::ldexp(static_cast<long double>(rng() >> 1), -63) * std::pow(10.0L, exponent(rng));
        values.push_back(i % 2 ? v : -v);
    }
    for (long double v : values) ASSERT_EQ(Trim(v), PrintfTrim(v)) << static_cast<double>(v);
    EXPECT_EQ(Trim(-0.0L), "-0.0");
    EXPECT_EQ(Trim(std::nextafter(1e6L, 0.0L)), "1000000.0");
}

// A number written right after it was read (an axis word taken through)
// has the text printf gives it, and the value told is the text's; so has
// one read a while ago, and one read from more than twelve decimals.
TEST(NcNumbers, NumberJustReadIsWrittenAsPrintfWritesIt) {
    std::vector<std::string> texts = {"0",        "-0",        "-0.000",   "0.035",     "199.630",   "-0.5",
                                      "000123.4500", ".5",      "5.",       "999999.999999999999", "999999.9999995",
                                      "1000000",  "-1000000.0", "0.000000000001", "0.0000000000005", "0.00000000000049",
                                      "12.3456789012345", "-7.000000000000001", "123456789012345678", "25.4"};
    std::mt19937_64 rng(99);
    std::uniform_int_distribution<int> places(0, 14), intDigits(0, 7), digit(0, 9);
    for (int i = 0; i < 5000; ++i) {
        std::string t = i % 3 ? "" : "-";
        for (int k = intDigits(rng); k > 0; --k) t += static_cast<char>('0' + digit(rng));
        const int p = places(rng);
        if (p > 0 || t.empty() || t == "-") t += '.';
        for (int k = 0; k < p; ++k) t += static_cast<char>('0' + digit(rng));
        if (t == "." || t == "-.") t += '5';
        texts.push_back(t);
    }
    std::vector<long double> read;
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        long double v = 0;
        bool ok = false;
        ASSERT_EQ(ParseNumberRun(t, 0, v, ok), t.size());
        ASSERT_TRUE(ok);
        read.push_back(v);
        std::string text;
        long double told = 99;
        ASSERT_TRUE(AppendTrimNumber(text, v, told));
        EXPECT_EQ(text, PrintfTrim(v));
        long double back = 98;
        ASSERT_TRUE(ParseNcNumber(text, back));
        EXPECT_EQ(std::memcmp(&told, &back, 10), 0) << text;
        // Read before the last few others.
        if (read.size() > 6) {
            const long double earlier = read[read.size() - 7];
            text.clear();
            AppendTrimNumber(text, earlier, told);
            EXPECT_EQ(text, PrintfTrim(earlier));
        }
    }
}

// Number runs as programs hold them: a sign or none, up to eight integer
// digits, and a point with up to fourteen decimals or none.
std::vector<std::string> RandomRuns(int count) {
    std::vector<std::string> texts;
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int> places(0, 14), intDigits(0, 8), digit(0, 9), sign(0, 3);
    for (int i = 0; i < count; ++i) {
        std::string t = sign(rng) == 0 ? "-" : "";
        for (int k = intDigits(rng); k > 0; --k) t += static_cast<char>('0' + digit(rng));
        const int p = places(rng);
        if (p > 0 || i % 2) t += '.';
        for (int k = 0; k < p; ++k) t += static_cast<char>('0' + digit(rng));
        texts.push_back(t);
    }
    return texts;
}

// A run below a million is told to be as written exactly when the writer
// gives its value that very text, in every form a program may hold it.
TEST(NcNumbers, RunToldAsWrittenExactlyWhenTheWriterGivesItBack) {
    struct Case {
        const char* text;
        bool asWritten;
    };
    const Case cases[] = {
        {"1.5", true},        {"-0.25", true},     {"0.0", true},        {"-0.0", true},
        {"5.0", true},        {"0.05", true},      {"999999.999999999999", true},
        {"123456.000000000001", true},             {"1.50", false},      {"01.5", false},
        {".5", false},        {"5.", false},       {"5", false},         {"-0", false},
        {"0.00", false},      {"-0.000", false},   {"1000000.0", false}, {"1234567.5", false},
        {"0.1234567890123", false},                {"+1.5", false},      {"1.5-", false},
        {"1.2.3", false},     {"-", false},        {"-.5", false},       {"0.0000000000001", false},
    };
    std::vector<std::string> texts;
    // The run is the writer's very text when that text ends where it does.
    const auto runAsWritten = [](std::string_view t, long double& v, bool& ok) {
        size_t writtenEnd = 0;
        const size_t end = ParseNumberRun(t, 0, v, ok, writtenEnd);
        return std::pair{end, writtenEnd != 0 && writtenEnd == end};
    };
    for (const Case& c : cases) {
        long double v;
        bool ok;
        const bool asWritten = runAsWritten(c.text, v, ok).second;
        EXPECT_EQ(asWritten, c.asWritten) << c.text;
        texts.push_back(c.text);
    }
    for (const std::string& t : RandomRuns(20000)) texts.push_back(t);
    for (const std::string& t : texts) {
        long double v = 0;
        bool ok = false;
        const auto [end, asWritten] = runAsWritten(t, v, ok);
        if (end != t.size() || !ok) {
            EXPECT_FALSE(asWritten) << t;
            continue;
        }
        std::string written;
        AppendTrimNumber(written, v);
        // From a million on the writer's own text is not looked for.
        ASSERT_EQ(asWritten, written == t && std::fabs(v) < 1e6L) << t << " written " << written;
    }
}

// Most CAM programs give every number the same count of decimals: the
// writer's text of such a run's value is the run without the decimals'
// trailing zeros (one stays), and where that is so the run tells where it
// ends, and only there (up to the eighteen digits the exact conversion
// takes).
TEST(NcNumbers, RunToldToHoldTheWritersTextWithoutItsTrailingZeros) {
    struct Case {
        const char* text;
        size_t writtenEnd;
    };
    const Case cases[] = {
        {"12.500", 4},  {"10.000", 4},           {"-0.000", 4},   {"0.100", 3},         {"1.5", 3},
        {"100.0500", 6}, {"2.5000000000000", 3}, {"3.0", 3},      {"999999.9999990", 13},
        {"1.1234567890120", 14},                 {"0.1234567890123", 0}, {"01.500", 0}, {"1234567.500", 0},
        {".500", 0},    {"5.", 0},               {"5", 0},        {"+1.500", 0},        {"1.500-", 0},
        {"1.000000000000000000", 0},  // more digits than the exact conversion takes
    };
    for (const Case& c : cases) {
        long double v;
        bool ok;
        size_t writtenEnd = 99;
        ParseNumberRun(c.text, 0, v, ok, writtenEnd);
        EXPECT_EQ(writtenEnd, c.writtenEnd) << c.text;
    }
    std::vector<std::string> texts = RandomRuns(20000);
    // The same runs with trailing zeros, as fixed decimals give them.
    for (size_t i = 0, n = texts.size(); i < n; ++i)
        if (texts[i].find('.') != std::string::npos) texts.push_back(texts[i] + std::string(i % 4, '0'));
    for (const std::string& t : texts) {
        long double v = 0;
        bool ok = false;
        size_t writtenEnd = 99;
        const size_t end = ParseNumberRun(t, 0, v, ok, writtenEnd);
        if (end != t.size() || !ok) {
            EXPECT_EQ(writtenEnd, 0u) << t;
            continue;
        }
        std::string trimmed = t;
        if (const size_t point = t.find('.'); point != std::string::npos && point + 1 < t.size()) {
            while (trimmed.size() > point + 2 && trimmed.back() == '0') trimmed.pop_back();
        }
        std::string written;
        AppendTrimNumber(written, v);
        // Runs of more digits than the exact conversion takes are not looked at.
        const auto digits = std::count_if(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
        const bool holds = written == trimmed && std::fabs(v) < 1e6L && digits <= 18;
        ASSERT_EQ(writtenEnd, holds ? trimmed.size() : 0) << t << " written " << written;
    }
}

// Equal bytes tell equal numbers; anything else is left to the FPU's
// comparison, also where the numbers are equal.
TEST(NcNumbers, SameValueBytesOnlyForTheSameNumber) {
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double tiny = std::numeric_limits<long double>::denorm_min();
    struct Case {
        long double a, b;
        bool same;
    };
    const Case cases[] = {
        {1.5L, 1.5L, true},   {-199.63L, -199.63L, true}, {0.0L, 0.0L, true},   {-0.0L, -0.0L, true},
        {tiny, tiny, true},   {0.0L, -0.0L, false},       {1.5L, 1.25L, false}, {1.5L, -1.5L, false},
        {1.0L, std::nextafter(1.0L, 2.0L), false},        {inf, inf, false},    {nan, nan, false},
    };
    for (const Case& c : cases) {
        // Bytes beside the value's ten, which a store may leave as they were.
        long double a, b;
        std::memset(&a, 0x5a, sizeof a);
        std::memset(&b, 0xa5, sizeof b);
        std::memcpy(&a, &c.a, 10);
        std::memcpy(&b, &c.b, 10);
        EXPECT_EQ(SameValueBytes(a, b), c.same) << static_cast<double>(c.a) << " " << static_cast<double>(c.b);
        // Where the bytes say so, the FPU agrees.
        if (SameValueBytes(a, b)) { EXPECT_TRUE(a == b); }
    }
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
        // The same as a word of a line.
        std::string line = "G1";
        long double wordTold = 97;
        ASSERT_TRUE(AppendNumberWord(line, 'Y', v, wordTold)) << static_cast<double>(v);
        EXPECT_EQ(line, "G1 Y" + Trim(v));
        ASSERT_EQ(std::memcmp(&wordTold, &read, 10), 0) << line;
    }
    // A text that is no number run is not vouched for.
    std::string text;
    long double told;
    EXPECT_FALSE(AppendTrimNumber(text, std::numeric_limits<long double>::infinity(), told));
    EXPECT_EQ(text, Trim(std::numeric_limits<long double>::infinity()));
    std::string line = "G1";
    EXPECT_FALSE(AppendNumberWord(line, 'X', std::numeric_limits<long double>::infinity(), told));
    EXPECT_EQ(line, "G1 X" + Trim(std::numeric_limits<long double>::infinity()));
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
