/*
 * Checks which glyph a character gets and that a text yields one glyph pointer per character.
 * Glyphs are mostly compared by address: equal addresses mean that two characters share one glyph,
 * and the address of the fallback marks a character without its own.
 */
#include "mainwindow/view/OverlayFont.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

int Ink(const Glyph& g) {
    int n = 0;
    for (uint8_t b : g) n += __builtin_popcount(b);
    return n;
}

TEST(OverlayFont, EveryNamedCharacterHasItsOwnGlyph) {
    const std::u32string named = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%()*+-./:<=>?\\_";
    const Glyph& fallback = GlyphFor(U'€');
    for (char32_t c : named) {
        EXPECT_NE(&GlyphFor(c), &fallback) << static_cast<unsigned>(c);
        EXPECT_GT(Ink(GlyphFor(c)), 0) << static_cast<unsigned>(c);
        // A row takes two bytes: eight pixels in the first and four in the low half of the second,
        // whose high half must stay clear.
        for (int row = 0; row < GlyphHeight; ++row)
            EXPECT_EQ(GlyphFor(c)[static_cast<size_t>(2 * row + 1)] & 0xF0, 0) << "12 pixels wide";
    }
    EXPECT_EQ(Ink(GlyphFor(' ')), 0);
    EXPECT_NE(GlyphFor('O'), GlyphFor('0'));
}

TEST(OverlayFont, LowerCaseAndCzechLettersUseTheCapitals) {
    const std::pair<char32_t, char32_t> cases[] = {
        {U'a', U'A'}, {U'z', U'Z'}, {U'á', U'A'}, {U'Č', U'C'}, {U'ď', U'D'}, {U'ě', U'E'},
        {U'Í', U'I'}, {U'ň', U'N'}, {U'Ř', U'R'}, {U'š', U'S'}, {U'ť', U'T'}, {U'ů', U'U'}, {U'Ž', U'Z'},
    };
    for (auto [c, capital] : cases) EXPECT_EQ(&GlyphFor(c), &GlyphFor(capital)) << static_cast<unsigned>(c);
    const Glyph& fallback = GlyphFor(U'€');
    // Accented letters are mapped one by one, not by a general rule: á becomes A, but Á gets the
    // fallback.
    for (char32_t other : {U'Á', U'ý', U'@', U'['}) EXPECT_EQ(&GlyphFor(other), &fallback);
}

TEST(OverlayFont, TextIsOneGlyphPerCharacter) {
    const auto glyphs = TextGlyphs("Vrták 3");
    // Characters are counted, not bytes: á takes two bytes in UTF-8 but gives one glyph.
    ASSERT_EQ(glyphs.size(), 7u);
    EXPECT_EQ(glyphs[3], &GlyphFor('A'));
    EXPECT_EQ(glyphs[6], &GlyphFor('3'));
}

}  // namespace
}  // namespace tolvex
