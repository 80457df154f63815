/*
 * Converts text between UTF-8 and the one-byte code page in both directions, with a question mark
 * for whatever has no counterpart. The first test covers a Czech sentence and then all byte values
 * but zero, the second the losses.
 */
#include "base/Cp1250Text.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvex {
namespace {

TEST(Cp1250Text, CzechLettersAndSignsGoBothWays) {
    const std::string utf8 = "Příliš žluťoučký kůň ÚŽASNĚ ±1° ¤ Ďábel";
    const std::string bytes = Utf8ToCp1250(utf8);
    // One byte per character, however many bytes the letter took in UTF-8.
    EXPECT_EQ(bytes.size(), 39u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xF8);  // ř
    EXPECT_EQ(static_cast<unsigned char>(bytes[5]), 0x9A);  // š
    EXPECT_EQ(Cp1250ToUtf8(bytes), utf8);
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    const std::string back = Utf8ToCp1250(Cp1250ToUtf8(all));
    for (int b = 1; b < 256; ++b) {
        // These five bytes have no character in the code page, so they come back as "?".
        const bool undefined = b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98;
        EXPECT_EQ(static_cast<unsigned char>(back[b - 1]), undefined ? '?' : b) << b;
    }
}

TEST(Cp1250Text, WhatTheCodePageLacksBecomesAQuestionMark) {
    // The literal is split because "\x80b" would be read as one longer hex escape.
    EXPECT_EQ(Utf8ToCp1250("a€b"), "a\x80" "b");
    EXPECT_EQ(Utf8ToCp1250("日本"), "??");
    EXPECT_EQ(Utf8ToCp1250("x\xFFy"), "x?y");
    EXPECT_EQ(Cp1250ToUtf8("\x81"), "?");
}

}  // namespace
}  // namespace tolvex
