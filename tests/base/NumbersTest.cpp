/*
 * Checks how numbers are read from typed text, cut to integers, printed as text and rewritten
 * inside a line of address letters. Tables pair an input with its expected result and a loop walks
 * them, with a trace naming the failing row. Truncation and fixed formatting are also run over
 * large generated sets and compared with what the C library's printf conversion gives. Only the
 * test of the error message needs an operator installed; the others call the functions directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "dialogs/MessageBox.h"
#include "base/Numbers.h"
#include "base/MsgTable.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

// signRule 0 takes any sign, 1 refuses negative results and -1 refuses positive ones; zero passes
// under both.
struct ParseCase {
    const char* text;
    int signRule;
    int valid;
    long double value;  // checked only for valid texts
};

// Operators work strictly left to right without precedence: 2+3*4 is (2+3)*4 = 20 and 10-4/2 is
// 6/2 = 3. A space ends the number, so "2+3 *4" gives 5 and " 5" has nothing to read. A divisor of
// 0.000001 is accepted but 0.0000001 is refused like zero. The sign rule looks at the final
// result, which is why "2-5" fails under rule 1 although it starts with a positive part.
const ParseCase kParseCases[] = {
    {"12", 0, 1, 12},
    {"1,5", 0, 1, 1.5L},
    {"1.5", 0, 1, 1.5L},
    {"2+3*4", 0, 1, 20},
    {"10-4/2", 0, 1, 3},
    {"10/4", 0, 1, 2.5L},
    {"10/0.000001", 0, 1, 10000000},
    {"-5", 0, 1, -5},
    {"-5+2", 0, 1, -3},
    {"5 mm", 0, 1, 5},
    {"2+3 *4", 0, 1, 5},
    {"1e3", 0, 1, 1000},
    {"2.5E2", 0, 1, 250},
    {".5", 0, 1, 0.5L},
    {"5.", 0, 1, 5},
    {"0", 1, 1, 0},
    {"0", -1, 1, 0},
    {"-1", -1, 1, -1},
    {"3", 1, 1, 3},
    {"2-5", 0, 1, -3},
    // invalid
    {"10/0", 0, 0, 0},
    {"10/0.0000001", 0, 0, 0},
    {"+5", 0, 0, 0},
    {"*5", 0, 0, 0},
    {"/5", 0, 0, 0},
    {" 5", 0, 0, 0},
    {"", 0, 0, 0},
    {"5--3", 0, 0, 0},
    {"5+", 0, 0, 0},
    {"--5", 0, 0, 0},
    {"1e-3", 0, 0, 0},
    {"1e", 0, 0, 0},
    {"abc", 0, 0, 0},
    {"1.2.3", 0, 0, 0},
    {".", 0, 0, 0},
    {"inf", 0, 0, 0},
    {"nan", 0, 0, 0},
    {"0x10", 0, 0, 0},
    {"5mm", 0, 0, 0},
    {"1e99999", 0, 0, 0},
    {"-1", 1, 0, 0},
    {"2-5", 1, 0, 0},
    {"1", -1, 0, 0},
};

TEST(ParseNumber, TableOfTexts) {
    for (const auto& c : kParseCases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\" sign " + std::to_string(c.signRule));
        // 99 is no row's expected value, so a call that returns 1 without storing a result fails
        // the comparison below.
        long double v = 99;
        EXPECT_EQ(ParseNumber(c.text, v, c.signRule, false), c.valid);
        if (c.valid) {
            // For the 10000000 row neighbouring doubles lie about 2e-9 apart, so this tolerance
            // demands the very same double there.
            EXPECT_NEAR(static_cast<double>(v), static_cast<double>(c.value), 1e-12);
        }
    }
}

// The output is written even when the call returns 0. In "2+3/0" the sum 5 is stored before the
// division fails, and "-7" is stored although rule 1 then refuses it, so callers must test the
// return value and not the number.
TEST(ParseNumber, InvalidValueHoldsWhatWasComputedBeforeTheFailingPart) {
    long double v = 0;
    EXPECT_EQ(ParseNumber("2+3/0", v, 0, false), 0);
    EXPECT_EQ(v, 5);
    EXPECT_EQ(ParseNumber("-7", v, 1, false), 0);
    EXPECT_EQ(v, -7);
}

// A part may have 200 characters before an operator, and 201 is too many, both in the first part
// and in a later one. The accepted part consists of zeros, so the sum is exactly 0+1 = 1 and can
// be compared without a tolerance.
TEST(ParseNumber, OverlongPartFollowedByAnOperatorIsInvalid) {
    const std::string longPart(201, '1');
    long double v = 0;
    EXPECT_EQ(ParseNumber(longPart + "+1", v, 0, false), 0);
    EXPECT_EQ(ParseNumber("1+" + longPart + "+1", v, 0, false), 0);
    const std::string shortPart(200, '0');
    EXPECT_EQ(ParseNumber(shortPart + "+1", v, 0, false), 1);
    EXPECT_EQ(v, 1);
}

TEST(ParseNumber, ShowsMessage74WithTheOriginalTextOnlyWhenAsked) {
    test::ScriptedOperator op;
    // Declared after op so that it is destroyed first and the previous operator is back before op
    // goes away.
    OperatorScope scope(op);
    op.Then(1, {}, "TTolvMsgDialog");
    long double v = 0;
    EXPECT_EQ(ParseNumber("a,bc 1", v, 0, true), 0);
    // ASSERT leaves the test here on a mismatch; with EXPECT the next lines would index an empty
    // vector.
    ASSERT_EQ(op.questions.size(), 1u);
    // The message quotes the whole input, including the part after the space where parsing stops.
    EXPECT_EQ(op.questions[0].text, Msg(74) + "a,bc 1");
    EXPECT_EQ(op.questions[0].text, "Špatné číslo: a,bc 1");
    EXPECT_EQ(op.questions[0].kind, MkError);
    EXPECT_EQ(op.questions[0].buttons, MbOk);

    // Valid texts and invalid ones without showError ask nothing (the strict
    // operator would fail the test).
    EXPECT_EQ(ParseNumber("abc", v, 0, false), 0);
    EXPECT_EQ(ParseNumber("4", v, 0, true), 1);
    EXPECT_EQ(op.questions.size(), 1u);
}

struct TruncCase {
    long double value;
    int64_t expected;
};

const TruncCase kTruncCases[] = {
    {2.7L, 2},
    {-2.7L, -2},
    {2.9999999999999996L, 3},
    {-2.9999999999999996L, -3},
    {0.000001L, 0},
    {0.00000123L, 0},
    {-0.5L, 0},
    {0, 0},
    {123456789012.9L, 123456789012},
    {-123456789012.9L, -123456789012},
    {1e15L, 1000000000000000},
    {9e18L, 9000000000000000000},
    {1.5e20L, std::numeric_limits<int64_t>::max()},
    {-1.5e20L, std::numeric_limits<int64_t>::min()},
};

TEST(TruncFloat, RoundsTo15DigitsThenTruncates) {
    for (const auto& c : kTruncCases) {
        SCOPED_TRACE(static_cast<double>(c.value));
        EXPECT_EQ(TruncFloat(c.value), c.expected);
    }
}

// Whole numbers and values a hair below, above and near them, across the
// range, come out as the 15-digit rounding followed by truncation gives them.
TEST(TruncFloat, AsTheFifteenDigitRoundingTruncates) {
    // One digit before the point and 14 after it make the 15 significant digits. The cast is
    // defined only within the int64_t range, so values added to this test must stay inside it; the
    // largest here are about 3e15.
    const auto reference = [](long double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.14Le", v);
        return static_cast<int64_t>(std::trunc(std::strtold(buf, nullptr)));
    };
    std::vector<long double> values = {0.0L, -0.0L, 1e-300L, 0.9999999999999999L, 0.99999999999999L, 5e14L - 0.1L,
                                       999999999999999.9L, 123456.99999999999L};
    for (int64_t n = -3000; n <= 3000; ++n) {
        const long double w = static_cast<long double>(n) * 1.37L;
        for (long double v : {w, static_cast<long double>(n) / 3, static_cast<long double>(n) / 7}) values.push_back(v);
        for (long double scale : {1.0L, 1e6L, 1e12L}) {
            const long double whole = static_cast<long double>(n) * scale;
            values.push_back(std::nextafter(whole, 0.0L));
            values.push_back(std::nextafter(whole, whole * 2));
            // These relative steps toward zero fall on both sides of the rounding limit. For 3,
            // the step 1e-16 still rounds to 3.00000000000000 and gives 3, whereas 4e-15 leaves
            // 2.999999999999988, which rounds to 2.99999999999999 and gives 2.
            for (long double rel : {1e-16L, 4e-15L, 6e-15L, 2e-14L, 1e-13L, 2e-13L})
                values.push_back(whole - whole * rel);
        }
    }
    // Mismatches are all counted but only the first ten are printed, since the set holds over
    // 160,000 values.
    int wrong = 0;
    for (long double v : values)
        if (TruncFloat(v) != reference(v) && ++wrong <= 10)
            ADD_FAILURE() << static_cast<double>(v) << ": " << TruncFloat(v) << " against " << reference(v);
    EXPECT_EQ(wrong, 0);
}

struct FixedCase {
    std::string (*format)(long double);
    long double value;
    const char* expected;
};

// The width is a minimum filled with spaces on the left: 123456.7 takes eight characters in a
// field of six and is not cut. The sign is dropped only if the rounded digits are all zero, so
// -0.004 loses it at two decimals and -0.006 keeps it as -0.01.
const FixedCase kFixedCases[] = {
    {FormatFixed1, -0.04L, "   0.0"},
    {FormatFixed1, 12.36L, "  12.4"},
    {FormatFixed1, -12.36L, " -12.4"},
    {FormatFixed1, 123456.7L, "123456.7"},
    {FormatFixed2, 5, "  5.00"},
    {FormatFixed2, -0.004L, "  0.00"},
    {FormatFixed2, -0.006L, " -0.01"},
    {FormatFixed3, 12.3456L, "  12.346"},
    {FormatFixed3, -0.0004L, "   0.000"},
    {FormatFixed3, -1234.5L, "-1234.500"},
    {FormatFixed4, -1.23456L, "  -1.2346"},
    {FormatFixed4, 0, "   0.0000"},
    {FormatFixed4, -0.0L, "   0.0000"},
};

TEST(FormatFixed, DecimalsWidthAndNoNegativeZero) {
    for (const auto& c : kFixedCases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.format(c.value), c.expected);
    }
}

// The exact conversion's text, as FormatFixed lays it out: no negative
// zero, padded to the width.
std::string PrintfFixed(long double value, int decimals, size_t width) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.*Lf", decimals, value);
    std::string s = buf;
    // A text without any digit from 1 to 9 is a rounded zero. The sign has to go before the
    // padding, so that "-0.00" becomes "0.00" and is then filled to six characters.
    if (s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
    // The comparison also keeps the unsigned subtraction from wrapping when the text is already
    // wider than the field.
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

// Positions as the machine's counts give them, values a hair either side of
// half a unit, exact halves (which round to even), negatives and values
// beyond a machine's range come out as the exact conversion rounds them.
TEST(FormatFixed, RoundsAsTheExactConversion) {
    // 0.125 and 1.0625 are exact in binary, so they are true ties: 0.12 at two decimals and 1.062
    // at three.
    std::vector<long double> values = {0.0005L, 0.0015L, 1.0625L, 2.5L, 0.125L, 1e6L, -1e6L, 1e7L + 0.0005L,
                                       999999.9995L, 0.49999999L, 12.3455L, -12.3455L, 1e-30L, -0.0L};
    for (int64_t steps = -200000; steps <= 200000; steps += 7) {
        values.push_back(static_cast<long double>(steps) / 80);
        values.push_back(static_cast<long double>(steps) / 3);
    }
    for (int64_t k = -4000; k <= 4000; ++k) {
        // Halves of the third decimal, for example k = 1 gives 0.0015. Most have no exact binary
        // form, so the stored value and its two neighbours decide which way each rounds.
        const long double half = (static_cast<long double>(k) + 0.5L) / 1000;
        values.push_back(half);
        values.push_back(std::nextafter(half, 1e9L));
        values.push_back(std::nextafter(half, -1e9L));
    }
    // Decimals and width must match those built into each formatter, or every value would be
    // reported as wrong.
    const struct {
        std::string (*format)(long double);
        int decimals;
        size_t width;
    } kFormats[] = {{FormatFixed1, 1, 6}, {FormatFixed2, 2, 6}, {FormatFixed3, 3, 8}, {FormatFixed4, 4, 9}};
    int wrong = 0;
    for (const auto& f : kFormats)
        for (long double v : values)
            if (f.format(v) != PrintfFixed(v, f.decimals, f.width) && ++wrong <= 10)
                ADD_FAILURE() << static_cast<double>(v) << " to " << f.decimals << ": " << f.format(v) << " against "
                              << PrintfFixed(v, f.decimals, f.width);
    EXPECT_EQ(wrong, 0);
}

struct TrimCase {
    long double value;
    const char* expected;
};

// The twelfth decimal is rounded: 1.0000000000006 ends in ...001 and 0.0000000000004 vanishes.
// Trailing zeros go, but one decimal always stays. Large values get fewer decimals:
// 12345678901234.0078125 keeps five, 19 significant digits in all.
const TrimCase kTrimCases[] = {
    {5, "5.0"},
    {2.5L, "2.5"},
    {0, "0.0"},
    {-0.5L, "-0.5"},
    {1200, "1200.0"},
    {0.1L, "0.1"},
    {0.0000000000004L, "0.0"},
    {1.0000000000006L, "1.000000000001"},
    {123456789.123L, "123456789.123"},
    {12345678901234.0078125L, "12345678901234.00781"},
    {-12345678.125L, "-12345678.125"},
    {1e9L, "1000000000.0"},
    {1e20L, "100000000000000000000.0"},
};

TEST(FloatToTrimStr, TwelveDecimalsCutAndTrimmed) {
    for (const auto& c : kTrimCases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FloatToTrimStr(c.value), c.expected);
    }
}

struct AddressCase {
    char letter;
    const char* text;
    const char* expected;
};

// Only the first match of the letter is rewritten, and case matters. The number is rounded to
// three decimals and loses trailing zeros, so Y2.00049 becomes Y2, and X-0.0001 becomes X0 without
// a sign. Where no proper number follows, as in "X1.2.3" or "X-", the text stays unchanged.
const AddressCase kAddressCases[] = {
    {'X', "X1.23456", "X1.235"},
    {'X', "X10.000", "X10"},
    {'X', "G1X-0.5Y2", "G1X-0.5Y2"},
    {'Y', "G1X1.23456Y2.00049Z3", "G1X1.23456Y2Z3"},
    {'Y', "G1Y2.0006", "G1Y2.001"},
    {'X', "X-0.0001", "X0"},
    {'X', "X12", "X12"},
    {'X', "X1.2.3", "X1.2.3"},
    {'X', "X-", "X-"},
    {'X', "XA", "XA"},
    {'Z', "G1X1.23456", "G1X1.23456"},
    {'x', "X1.23456", "X1.23456"},
    {'X', "X1.23456X2.34567", "X1.235X2.34567"},
};

TEST(ReformatAddressNumber, AtMostThreeDecimalsAfterTheFirstLetter) {
    for (const auto& c : kAddressCases) {
        SCOPED_TRACE(c.text);
        std::string s = c.text;
        ReformatAddressNumber(c.letter, s);
        EXPECT_EQ(s, c.expected);
    }
}

}  // namespace
}  // namespace tolvex
