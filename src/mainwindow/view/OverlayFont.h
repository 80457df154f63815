#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tolvex {

// The job view's overlay font: 12 x 14 pixel glyphs, 28 bytes each (two
// bytes a row, rows bottom-up, least significant bit first), for the
// capitals, the digits and space ! # $ % ( ) * + - . / : < = > ? \ _.
// Lower-case letters take the capitals, the Czech letters the capital
// without the accent; anything else a default glyph.
constexpr int GlyphWidth = 12;
constexpr int GlyphHeight = 14;
constexpr int GlyphAdvance = 13;
using Glyph = std::array<uint8_t, 28>;

const Glyph& GlyphFor(char32_t c);
// The glyphs of a UTF-8 text, one per character.
std::vector<const Glyph*> TextGlyphs(const std::string& utf8);

}  // namespace tolvex
