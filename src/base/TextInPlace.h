#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace tolvex {

// Trim and UpperCaseStr (base/TextHelpers.h) on the text itself, for a line
// too long to copy.
void TrimInPlace(std::string& text);
void UpperCaseInPlace(std::string& text);

// Eight bytes read as one word, a..z upper-cased: every line of a program
// passes here, eight characters at a time. In each byte the sums carry into
// its top bit exactly when its low seven bits are at least 'a', and more
// than 'z'; a byte with its own top bit set (UTF-8) is no letter.
inline uint64_t UpperCaseEight(uint64_t w) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kLow7 = 0x7f * kOnes;
    constexpr uint64_t kTop = 0x80 * kOnes;
    const uint64_t low = w & kLow7;
    const uint64_t fromA = low + (0x80 - 'a') * kOnes;
    const uint64_t beyondZ = low + (0x80 - 'z' - 1) * kOnes;
    const uint64_t lower = fromA & ~beyondZ & ~w & kTop;
    return w - (lower >> 2);  // 'a' - 'A' is 0x20
}

// Copying and comparing the few bytes of a word or a short line, which the
// readers do for every line of a program: up to kShortText bytes in pieces
// of eight or four, which may overlap, where the library's copy and
// comparison would cost a call and their own size checks each time; a
// longer text goes to the library. `to` and `from` do not overlap. Made
// in place wherever they are used: a call would cost what they save.
constexpr size_t kShortText = 32;
template <class Piece>
[[gnu::always_inline]] inline void ForShortTextPieces(size_t n, Piece piece) {
    using Eight = std::integral_constant<size_t, 8>;
    using Four = std::integral_constant<size_t, 4>;
    if (n >= 8) {
        piece(0, Eight());
        piece(n > 16 ? 8 : n - 8, Eight());
        piece(n > 24 ? 16 : n - 8, Eight());
        piece(n - 8, Eight());
    } else if (n >= 4) {
        piece(0, Four());
        piece(n - 4, Four());
    } else {
        for (size_t i = 0; i < n; ++i) piece(i, std::integral_constant<size_t, 1>());
    }
}
[[gnu::always_inline]] inline void CopyText(char* to, const char* from, size_t n) {
    if (n > kShortText) {
        std::memcpy(to, from, n);
        return;
    }
    ForShortTextPieces(n, [&](size_t at, auto width) { std::memcpy(to + at, from + at, width); });
}
[[gnu::always_inline]] inline bool SameText(const char* a, const char* b, size_t n) {
    if (n > kShortText) return std::memcmp(a, b, n) == 0;
    bool same = true;
    ForShortTextPieces(n, [&](size_t at, auto width) {
        uint64_t x = 0, y = 0;
        std::memcpy(&x, a + at, width);
        std::memcpy(&y, b + at, width);
        same &= x == y;
    });
    return same;
}

}  // namespace tolvex
