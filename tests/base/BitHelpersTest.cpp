/*
 * Pins down the conversions between numbers, flag arrays and binary or hex text, mostly through
 * tables of input and expected output. Output strings often start as "stale" or "kept", which
 * shows whether a function replaces, clears or leaves its target. The last test needs a scripted
 * operator, because that conversion reports bad input in a message.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/BitHelpers.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

TEST(BitHelpers, HexDigitsAreUpperCaseAndFixedWidth) {
    EXPECT_EQ(ByteToHex(0), "00");
    EXPECT_EQ(ByteToHex(0x0A), "0A");
    EXPECT_EQ(ByteToHex(0xFF), "FF");
    EXPECT_EQ(ByteToHex(0x5c), "5C");
    EXPECT_EQ(WordToHex4(0), "0000");
    EXPECT_EQ(WordToHex4(0x00AB), "00AB");
    EXPECT_EQ(WordToHex4(0xBEEF), "BEEF");
    EXPECT_EQ(WordToHex4(0x1200), "1200");
}

TEST(BitHelpers, WordToBitsAndBackLowBitFirst) {
    const uint16_t words[] = {0, 1, 0x8000, 0x8001, 0x1234, 0xFFFF};
    for (uint16_t w : words) {
        uint8_t flags[16];
        bool top = WordToBits(w, flags);
        EXPECT_EQ(top, (w & 0x8000) != 0) << w;
        // flags[0] is the lowest bit, so 0x8001 sets flags[0] and flags[15].
        for (int i = 0; i < 16; ++i) EXPECT_EQ(flags[i], (w >> i) & 1) << w << " bit " << i;
        EXPECT_EQ(BitsToWord(flags), w);
    }
    // Only a flag of exactly 1 sets its bit.
    uint8_t flags[16] = {1, 2, 0, 1, 255};
    // The ones at index 0 and 3 give 1 + 8 = 9; the 2 and the 255 count as clear, though both are
    // nonzero.
    EXPECT_EQ(BitsToWord(flags), 0x0009);
}

TEST(BitHelpers, PowerOfTwoAndBytesOfADword) {
    EXPECT_EQ(PowerOfTwo(0), 1);
    EXPECT_EQ(PowerOfTwo(3), 8);
    EXPECT_EQ(PowerOfTwo(15), 0x8000);
    // Bit 16 and above do not fit the 16-bit result, which becomes 0 and does not wrap round to a
    // low bit.
    EXPECT_EQ(PowerOfTwo(16), 0);
    EXPECT_EQ(PowerOfTwo(255), 0);
    EXPECT_EQ(DwordByte0(0x12345678), 0x78);
    EXPECT_EQ(DwordByte1(0x12345678), 0x56);
    EXPECT_EQ(DwordByte2(0x12345678), 0x34);
}

// A character other than "1" counts as a zero but keeps its place: "1x1" is 4 + 0 + 1 = 5. The
// last case, a one with 32 zeros, needs the 64-bit result.
TEST(BitHelpers, BinTextToInt) {
    const struct {
        const char* text;
        int64_t value;
    } cases[] = {{"", 0},     {"0", 0},         {"1", 1},          {"101", 5},
                 {"000110", 6}, {"1x1", 5},     {"1111111111111111", 65535},
                 {"100000000000000000000000000000000", 4294967296LL}};
    for (const auto& c : cases) EXPECT_EQ(BinTextToInt(c.text), c.value) << c.text;
}

// topBit is the index of the first bit written, so the text has topBit + 1 digits and higher bits
// are cut: 5 with 0 leaves "1". Past bit 31 the low bits repeat, which is why 1 with 33 shows a
// second one at bit 32.
TEST(BitHelpers, IntToBinText) {
    const struct {
        int32_t value;
        uint8_t topBit;
        const char* text;
    } cases[] = {{5, 3, "0101"}, {5, 0, "1"}, {0xF0, 7, "11110000"}, {-1, 3, "1111"},
                 {1, 33, "0100000000000000000000000000000001"}};
    for (const auto& c : cases) {
        std::string out = "stale";
        IntToBinText(c.value, c.topBit, out);
        EXPECT_EQ(out, c.text) << c.value << " top " << int(c.topBit);
    }
}

// Leading zeros go and the sign is dropped, so 6 and -6 both give "110". Zero has no leading one
// to start from and keeps all 32 digits. INT32_MIN, whose magnitude does not fit int32_t, still
// gives a one and 31 zeros.
TEST(BitHelpers, IntToBinTextTrim) {
    const struct {
        int32_t value;
        const char* text;
    } cases[] = {{0, "00000000000000000000000000000000"}, {1, "1"}, {6, "110"}, {-6, "110"},
                 {INT32_MIN, "10000000000000000000000000000000"}, {INT32_MAX, "1111111111111111111111111111111"}};
    for (const auto& c : cases) {
        std::string out;
        IntToBinTextTrim(c.value, out);
        EXPECT_EQ(out, c.text) << c.value;
    }
}

// Digits are taken in pairs from the left, and an odd last digit makes a byte alone: "414" is
// 0x41, 0x04.
TEST(BitHelpers, HexTextToCharsGivesRawBytes) {
    const struct {
        const char* hex;
        // A std::string with a given length, since "00ff" yields a NUL byte that would end a C
        // string.
        std::string bytes;
    } cases[] = {{"", ""}, {"41", "A"}, {"414243", "ABC"}, {"00ff", std::string("\0\xFF", 2)},
                 {"414", "A\x04"}, {"7", "\x07"}};
    for (const auto& c : cases) {
        std::string out = "stale";
        EXPECT_TRUE(HexTextToChars(c.hex, out)) << c.hex;
        EXPECT_EQ(out, c.bytes) << c.hex;
    }
}

// A good first pair does not help: "41x" fails at its end and the target stays untouched, so
// nothing half converted gets out.
TEST(BitHelpers, HexTextToCharsRefusesANonHexPair) {
    for (const char* hex : {"4G", "41 2", "G", "41x", "-1"}) {
        std::string out = "kept";
        EXPECT_FALSE(HexTextToChars(hex, out)) << hex;
        EXPECT_EQ(out, "kept") << hex;
    }
}

// The padding goes on the left: "10000" is read as 0001 0000 and gives "10". Empty text gives
// empty text, not "0".
TEST(BitHelpers, BinTextToHexTextPadsToGroupsOfFour) {
    const struct {
        const char* bin;
        const char* hex;
    } cases[] = {{"101", "5"}, {"", ""}, {"0", "0"}, {"1111", "F"}, {"10000", "10"}, {"110100101011", "D2B"}};
    for (const auto& c : cases) {
        std::string out = "stale";
        BinTextToHexText(c.bin, out);
        EXPECT_EQ(out, c.hex) << c.bin;
    }
}

TEST(BitHelpers, BinTextToHexTextRefusesOtherDigits) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    // The answer has to be queued before the call that shows the message.
    op.Then(1, {}, "ShowMessage");
    std::string out = "stale";
    BinTextToHexText("12", out);
    // Unlike HexTextToChars, a refusal here clears the target.
    EXPECT_EQ(out, "");
    EXPECT_EQ(op.TextsOf("ShowMessage"), std::vector<std::string>{"This is not binary number"});
}

}  // namespace
}  // namespace tolvex
