/*
 * Checks the text helpers in both directions: the readers refuse a text unless the whole of it
 * fits the form, and the writers give upper-case digits from the low bits of a value.
 */
#include "unitsim/SimText.h"

#include <gtest/gtest.h>

namespace tolvex::sim {
namespace {

TEST(SimText, ReadsOnlyTheWholeForm) {
    const struct {
        const char* text;
        bool whole;
        int64_t value;
    } wholes[] = {{"120", true, 120}, {"-35", true, -35}, {"", false, 0}, {"+5", false, 0}, {"12a", false, 0},
                  {" 1", false, 0},   {"99999999999999999999", false, 0}};
    for (const auto& w : wholes) {
        int64_t v = 0;
        EXPECT_EQ(Whole(w.text, v), w.whole) << w.text;
        // The value is compared only where the reading succeeds; what a refused text leaves in v
        // is not checked.
        if (w.whole) { EXPECT_EQ(v, w.value) << w.text; }
    }
    const struct {
        const char* text;
        // "100" is good hexadecimal but is refused with 2 here, one digit too many.
        size_t digits;
        bool ok;
        unsigned value;
    } hexes[] = {{"fF", 2, true, 0xFF}, {"0A", 2, true, 0x0A}, {"100", 2, false, 0}, {"", 2, false, 0},
                 {"-1", 2, false, 0},   {"G0", 2, false, 0},   {"14FC81F1", 8, true, 0x14FC81F1}};
    for (const auto& h : hexes) {
        unsigned v = 0;
        EXPECT_EQ(ReadHex(h.text, h.digits, v), h.ok) << h.text;
        if (h.ok) { EXPECT_EQ(v, h.value) << h.text; }
    }
    unsigned byte = 0;
    EXPECT_FALSE(ReadHexByte("A", byte)) << "a byte has two digits";
    EXPECT_TRUE(ReadHexByte("a0", byte));
    EXPECT_EQ(byte, 0xA0u);
}

TEST(SimText, WritesUpperCaseDigits) {
    EXPECT_EQ(HexByte(0x3C), "3C");
    EXPECT_EQ(HexByte(0x100), "00") << "only the low byte";
    // 0x1B ends in the four bits 0xB; the 1 above them is ignored.
    EXPECT_EQ(HexDigit(0x1B), 'B');
}

}  // namespace
}  // namespace tolvex::sim
