/*
 * Table-driven checks of the conversions between configuration text and numbers. The integer
 * parsers return success and hand the number back through a reference, while the real formatter is
 * compared with fixed texts and then run through ParseNumber and back. The last test covers
 * cutting UTF-8 text by characters. The tests share only constant tables, so their order does not
 * matter.
 */
#include "config/ValueForms.h"

#include <gtest/gtest.h>

#include "base/Numbers.h"
#include "base/TextHelpers.h"

namespace tolvex {
namespace {

struct IntCase {
    const char* word;
    bool ok;
    int32_t value;
};

// Hexadecimal words are read as a 32-bit pattern, so $FFFFFFFF gives -1, while decimal 2147483648
// is out of range and refused.
const IntCase kIntCases[] = {
    {"123", true, 123},        {"-45", true, -45},       {"+7", true, 7},
    {"$1F", true, 31},         {"0x1f", true, 31},       {"X10", true, 16},
    {"$FFFFFFFF", true, -1},   {"2147483647", true, 2147483647},
    {"2147483648", false, 0},  {"-2147483648", true, INT32_MIN},
    {"12A", false, 0},         {"", false, 0},           {" 5", false, 0},
    {"1.5", false, 0},         {"$", false, 0},          {"-", false, 0},
    {"$100000000", false, 0},
};

TEST(ParseCfgInt, WholeWordsOnly) {
    for (const auto& c : kIntCases) {
        // A refused word must leave the output alone: after "12A" v is still 99, not 12.
        int32_t v = 99;
        EXPECT_EQ(ParseCfgInt(c.word, v), c.ok) << c.word;
        EXPECT_EQ(v, c.ok ? c.value : 99) << c.word;
    }
}

TEST(ParseSetupInt, AllowsLeadingBlanks) {
    int32_t v = 0;
    EXPECT_TRUE(ParseSetupInt("  0X10", v));
    EXPECT_EQ(v, 16);
    EXPECT_FALSE(ParseSetupInt("16 ", v));
}

TEST(ParseCfgInt64, TakesScreenSizesBeyond32Bits) {
    int64_t v = 0;
    EXPECT_TRUE(ParseCfgInt64("8589934592", v));
    EXPECT_EQ(v, 8589934592LL);
    // One above the largest int64_t, so it has to fail rather than wrap to a negative number.
    EXPECT_FALSE(ParseCfgInt64("9223372036854775808", v));
}

TEST(LeadingDigits, StopsAtTheFirstNonDigit) {
    EXPECT_EQ(LeadingDigits("2.5"), 2);
    EXPECT_EQ(LeadingDigits("10*2"), 10);
    EXPECT_EQ(LeadingDigits("abc"), 0);
}

struct RealCase {
    long double value;
    const char* text;
};

const RealCase kRealCases[] = {
    {0, "0"},
    {5, "5"},
    {-2.5L, "-2.5"},
    {0.1L, "0.1"},
    {0.00001L, "0.00001"},
    {1e-7L, "0.0000001"},
    {123456789012345.0L, "123456789012345"},
    {1e20L, "100000000000000000000"},
    {1234.5678L, "1234.5678"},
    {1.0L / 3, "0.333333333333333"},
};

TEST(FormatCfgReal, PointNoExponentAndReadBackByTheNumberParser) {
    for (const auto& c : kRealCases) {
        const std::string text = FormatCfgReal(c.value);
        EXPECT_EQ(text, c.text);
        long double back = 0;
        ASSERT_EQ(ParseNumber(text, back, 0, false), 1) << text;
        // Texts are compared, not values: 0.333333333333333 does not read back as exactly 1/3, but
        // it must format to the same digits again.
        EXPECT_EQ(FormatCfgReal(back), text);
    }
}

TEST(CutShort, CountsCharactersNotBytes) {
    const std::string czech = "žž";   // four bytes
    EXPECT_EQ(CutShort(czech, 1), "ž");
    // Without a limit the cut falls at 255, so 300 letters lose 45.
    EXPECT_EQ(CutShort(std::string(300, 'a')).size(), 255u);
    EXPECT_EQ(CutShort("abc", 255), "abc");
}

}  // namespace
}  // namespace tolvex
