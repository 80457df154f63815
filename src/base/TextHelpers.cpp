/*
 * Trims, changes case, shortens and scans text byte by byte, without a locale. Trimming and case
 * changes leave bytes of 0x80 and above alone, so UTF-8 letters survive them. Both UpperCaseStr
 * forms end in UpperCaseInPlace, which works in words of eight bytes; QuotedShort rests on
 * CutShort, and CompareOpKind on CompareOpPos. Nothing is kept between calls, so they may come in
 * any order.
 */
#include "base/TextHelpers.h"

#include <cstdint>
#include <cstring>

#include "base/TextInPlace.h"

namespace tolvex {

namespace {
// The cast matters where char is signed: a UTF-8 byte would be negative there and be trimmed as a
// blank.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }
}  // namespace

std::string TrimLeft(const std::string& text) {
    size_t b = 0;
    while (b < text.size() && IsBlankOrControl(text[b])) ++b;
    return text.substr(b);
}

std::string TrimRight(const std::string& text) {
    size_t e = text.size();
    while (e > 0 && IsBlankOrControl(text[e - 1])) --e;
    return text.substr(0, e);
}

std::string Trim(const std::string& text) { return TrimRight(TrimLeft(text)); }

void TrimInPlace(std::string& text) {
    size_t e = text.size();
    while (e > 0 && IsBlankOrControl(text[e - 1])) --e;
    // With the tail gone first, the erase below has fewer bytes to move, and an all-blank text is
    // already empty.
    text.resize(e);
    size_t b = 0;
    while (b < text.size() && IsBlankOrControl(text[b])) ++b;
    text.erase(0, b);
}

void UpperCaseInPlace(std::string& text) {
    char* p = text.data();
    const size_t n = text.size();
    size_t i = 0;
    // Written as a sum because n - 8 would wrap round for a text under eight bytes; 13 bytes take
    // one word and five single steps.
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        w = UpperCaseEight(w);
        std::memcpy(p + i, &w, 8);
    }
    for (; i < n; ++i)
        if (p[i] >= 'a' && p[i] <= 'z') p[i] = static_cast<char>(p[i] - 'a' + 'A');
}

std::string FileNamePart(const std::string& part) {
    std::string out = part;
    for (char& ch : out) {
        const unsigned char c = static_cast<unsigned char>(ch);
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.';
        if (!ok) ch = '_';
    }
    return out;
}

std::string CutShort(const std::string& text, size_t max) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Count lead bytes only; continuation bytes belong to the character before.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Tested before counting, so the cut falls where character max + 1 begins: with max 2,
            // "aéb" gives "aé", three bytes.
            if (chars == max) return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}

std::string QuotedShort(const std::string& text, size_t max) {
    std::string cut = CutShort(text, max);
    // Only a cut makes the copy shorter, and the dots come on top of max: 60 gives up to 63
    // characters.
    if (cut.size() < text.size()) cut += "...";
    return cut;
}

void UpperCaseStr(const std::string& text, std::string& out) { out = UpperCaseStr(text); }

std::string UpperCaseStr(const std::string& text) {
    std::string s = text;
    UpperCaseInPlace(s);
    return s;
}

std::string LowerCaseStr(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

void BoolToText(uint8_t flag, std::string& out) { out = flag == 1 ? "true" : "false"; }

bool IsOne(uint8_t flag) { return flag == 1; }

int CompareOpPos(const std::string& text, int& position) {
    auto has = [&](const char* op) { return text.find(op) != std::string::npos; };
    auto at = [&](const char* op) { return static_cast<int>(text.find(op)) + 1; };
    const bool le = has("<="), ge = has(">="), ne = has("<>");
    int kind = 0;
    const char* op = nullptr;
    // The order of these tests decides, not the place in the text: "a>b<c" gives kind 2 at
    // position 4.
    if (has("=") && !le && !ge) {
        kind = 1, op = "=";
    } else if (has("<") && !le && !ne) {
        kind = 2, op = "<";
    } else if (has(">") && !ge && !ne) {
        kind = 3, op = ">";
    } else if (le) {
        kind = 4, op = "<=";
    } else if (ge) {
        kind = 5, op = ">=";
    } else if (ne) {
        kind = 6, op = "<>";
    }
    position = op ? at(op) : 0;
    return kind;
}

int CompareOpKind(const std::string& text) {
    int position = 0;
    return CompareOpPos(text, position);
}

bool IsTextLine(std::string_view line) {
    const auto allowed = [](unsigned char c) { return c >= 0x20 || c == '\t' || c == '\f' || c == '\v' || c == 0x1a; };
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    size_t i = 0;
    // Eight at a time: a byte below 0x20 leaves its top bit in the test
    // (bytes of UTF-8 and Windows-1250 text, 0x80 and above, never do), and
    // only such a piece is looked at byte by byte.
    for (; i + 8 <= line.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, line.data() + i, 8);
        // A borrow from a lower byte can also flag a blank, and a tab is flagged too, so a hit
        // only calls for the closer look.
        if (((w - 0x20 * kOnes) & ~w & 0x80 * kOnes) == 0) continue;
        for (size_t k = i; k < i + 8; ++k)
            if (!allowed(static_cast<unsigned char>(line[k]))) return false;
    }
    for (; i < line.size(); ++i)
        if (!allowed(static_cast<unsigned char>(line[i]))) return false;
    return true;
}

int FindArithOperator(std::string_view text) {
    // A leading sign counts as well: "-5" gives 1.
    const size_t p = text.find_first_of("+-*/");
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

}  // namespace tolvex
