/*
 * Turns UTF-8 into one code per character and back, and maps case on those codes. UpperUtf8 and
 * LowerUtf8 decode the text, map each character and encode it again. A byte that does not decode
 * travels as a code from 0xDC80 to 0xDCFF, which no accepted sequence yields, so the encoder can
 * tell it apart and restore the byte.
 */
#include "base/Utf8Text.h"

namespace tolvex {
namespace {

constexpr char32_t kRawByteBase = 0xDC00;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Latin Extended-A pairs capitals and small letters as even/odd codes, but
// U+0139..U+0148 and U+0179..U+017E have the capital on the odd code.
bool OddIsCapital(char32_t c) { return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E); }

}  // namespace

std::u32string Utf8ToChars(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F, minimum = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F, minimum = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07, minimum = 0x10000;
        } else {
            extra = -1;
        }
        // The test for extra > 0 comes first, so that -1 is never added to the index; a sequence
        // cut off by the text's end fails here.
        bool ok = extra > 0 && i + extra < text.size();
        if (ok) {
            for (int k = 1; k <= extra; ++k) {
                if (i + k >= text.size() || !IsContinuation(static_cast<unsigned char>(text[i + k]))) {
                    ok = false;
                    break;
                }
                c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            }
        }
        // Below minimum, the sequence is longer than its code needs and would be written back
        // shorter. Surrogates are refused because ED B2 80 would give 0xDC80 and be written back
        // as the single byte 80.
        if (ok && (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        if (ok) {
            out.push_back(c);
            i += extra + 1;
        } else {
            // Just one byte is consumed, so the next is tried as a start of its own.
            out.push_back(kRawByteBase + b);
            ++i;
        }
    }
    return out;
}

std::string CharsToUtf8(const std::u32string& chars) {
    std::string out;
    out.reserve(chars.size());
    for (char32_t c : chars) {
        // Must come before the three-byte branch, which would write such a byte as three.
        if (c >= kRawByteBase + 0x80 && c <= kRawByteBase + 0xFF) {
            out.push_back(static_cast<char>(c - kRawByteBase));
        } else if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

unsigned CharCode(char32_t c) {
    if (c >= kRawByteBase + 0x80 && c <= kRawByteBase + 0xFF) return c - kRawByteBase;
    return c;
}

char32_t UpperChar(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // The division sign 0xF7 sits among the letters and has no case; 0xFF has its capital outside
    // this block, at 0x178.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x178 &&
        c != 0x17F) {
        bool odd = c & 1;
        // 0x17E is even in an odd-capital range and gives 0x17D; 0x10D is odd outside it and gives
        // 0x10C.
        if (OddIsCapital(c)) return odd ? c : c - 1;
        return odd ? c - 1 : c;
    }
    return c;
}

char32_t LowerChar(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    // Taken before the range below, whose pairing would turn 0x178 into 0x179.
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        bool odd = c & 1;
        if (OddIsCapital(c)) return odd ? c + 1 : c;
        return odd ? c : c + 1;
    }
    return c;
}

std::string UpperUtf8(const std::string& text) {
    std::u32string chars = Utf8ToChars(text);
    for (char32_t& c : chars) c = UpperChar(c);
    return CharsToUtf8(chars);
}

std::string LowerUtf8(const std::string& text) {
    std::u32string chars = Utf8ToChars(text);
    for (char32_t& c : chars) c = LowerChar(c);
    return CharsToUtf8(chars);
}

}  // namespace tolvex
