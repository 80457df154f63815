#include "job/program/NcNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "base/Numbers.h"

namespace tolvex {
namespace {

// Powers of ten that a long double holds exactly (5^27 < 2^64).
constexpr int kExactPowers = 28;
struct PowersOfTen {
    long double t[kExactPowers];
    PowersOfTen() {
        long double p = 1;
        for (int i = 0; i < kExactPowers; ++i, p *= 10) t[i] = p;
    }
};
const PowersOfTen kPowers;

const long double* Pow10() { return kPowers.t; }

// "00" to "99": digits are written two at a time.
struct DigitPairs {
    char t[200];
    constexpr DigitPairs() : t() {
        for (int i = 0; i < 100; ++i) {
            t[2 * i] = static_cast<char>('0' + i / 10);
            t[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
    }
};
constexpr DigitPairs kPairs;

// 10^6 in units of 10^-12.
constexpr uint64_t kMillionScaled = 1000000000000000000ULL;

// Writes the two digits of 0 <= v < 100.
inline void PutPair(char* p, uint32_t v) { std::memcpy(p, kPairs.t + 2 * v, 2); }

// Writes the six digits of 0 <= v < 10^6, leading zeros included.
inline void PutSix(char* p, uint32_t v) {
    const uint32_t high = v / 10000, rest = v % 10000;
    PutPair(p, high);
    PutPair(p + 2, rest / 100);
    PutPair(p + 4, rest % 100);
}

}  // namespace

// The integer nearest to 0 <= x < 2^63 (halves to even) without converting
// through the FPU's truncating mode, whose control-word switch costs more
// than the whole rest of the formatting: adding 2^63 leaves exactly that
// integer in the 64-bit significand.
static uint64_t NearestInteger(long double x, long double& rounded) {
    static_assert(std::numeric_limits<long double>::digits == 64, "80-bit long double expected");
    constexpr long double kTwo63 = 9223372036854775808.0L;
    const long double s = x + kTwo63;
    uint64_t significand;
    std::memcpy(&significand, &s, sizeof significand);
    rounded = s - kTwo63;
    return significand - (1ULL << 63);
}

namespace {

// The decimals the last few numbers were read from (ParseNumberRun), as
// the value in units of 10^-12. A value read from a decimal of at most
// twelve places below a million lies within 2^-64 of it relatively, far
// inside half a unit of the twelfth place: its text is that decimal, and
// reading the text gives the value back. Writers mostly write a number
// just read (an axis word taken through), which then needs no conversion.
// An entry is a fact about its value whatever was read since, so a stale
// one is as good as a fresh one; the zero entries say that 0 is 0. An
// entry gives the digits of the magnitude (the sign is the value's own),
// so it is found by comparing values, in the FPU's own registers: taking
// the 80 bits apart in memory right after they were stored stalls the
// processor.
struct ReadDecimal {
    long double value = 0;
    uint64_t scaled12 = 0;
};
constexpr unsigned kRecentReads = 4;
thread_local ReadDecimal recentReads[kRecentReads];
thread_local unsigned nextRead = 0;

// 10^(12 - places), and the digits below which a decimal of that many
// places is below a million (10^(6 + places)).
struct DecimalScales {
    uint64_t toTwelve[13];
    uint64_t million[13];
    constexpr DecimalScales() : toTwelve(), million() {
        uint64_t p = 1;
        for (int i = 12; i >= 0; --i, p *= 10) toTwelve[i] = p;
        p = 1000000;
        for (int i = 0; i <= 12; ++i, p *= 10) million[i] = p;
    }
};
constexpr DecimalScales kScales;

void RememberRead(long double value, uint64_t digits, int places) {
    if (places > 12 || digits >= kScales.million[places]) return;
    ReadDecimal& r = recentReads[nextRead++ % kRecentReads];
    r.value = value;
    r.scaled12 = digits * kScales.toTwelve[places];
}

bool RecentlyRead(const long double& value, uint64_t& scaled12) {
    for (const ReadDecimal& r : recentReads) {
        if (r.value == value) {
            scaled12 = r.scaled12;
            return true;
        }
    }
    return false;
}

// The value's magnitude in units of 10^-12, rounded as the exact decimal
// rounding does, when it is below a million. False where the library's
// exact conversion must decide.
bool ScaledTwelveDecimals(const long double& value, uint64_t& scaled12) {
    const long double magnitude = std::fabs(value);
    // The scaled product is exact to a fraction of a unit, so the rounding
    // is the exact decimal one except near a half; those few values take
    // the library's exact conversion.
    if (!(magnitude < 1e6L)) return false;
    const long double scaled = magnitude * 1e12L;
    long double rounded;
    scaled12 = NearestInteger(scaled, rounded);
    const long double margin = scaled * 4e-19L + 1e-12L;
    // The largest values below 10^6 round up to it: seven integer digits,
    // which the slow path writes.
    return std::fabs(std::fabs(scaled - rounded) - 0.5L) > margin && scaled12 < kMillionScaled;
}

// The fast path of AppendTrimNumber; false (nothing appended) where the
// library's exact conversion must decide. Up to six integer digits always
// fit the 20 characters whole, so the text is the value rounded to 12
// decimals with trailing zeros dropped. `read` gets the value the text
// reads as.
bool AppendTwelveDecimals(std::string& out, const long double& value, long double* read, char letter = 0) {
    // The sign bit from the value's top byte in memory: the FPU's own test
    // of it waits for every operation the FPU has pending.
    const bool negative = (reinterpret_cast<const unsigned char*>(&value)[9] & 0x80) != 0;
    uint64_t n;
    if (RecentlyRead(value, n)) {
        if (read) CopyValue(*read, value);
    } else if (ScaledTwelveDecimals(value, n)) {
        // The text is n / 10^12 with its trailing zeros dropped: its digits
        // over a power of ten are the same fraction, and one correctly
        // rounded division of exact values gives what ParseNcNumber gives.
        if (read) {
            const long double v = static_cast<long double>(static_cast<int64_t>(n)) / Pow10()[12];
            *read = negative ? -v : v;
        }
    } else {
        return false;
    }
    char buf[32];
    char* p = buf;
    if (letter) {
        *p++ = ' ';
        *p++ = letter;
    }
    *p = '-';
    p += negative ? 1 : 0;
    const auto intPart = static_cast<uint32_t>(n / 1000000000000ULL);
    const uint64_t fracPart = n - intPart * 1000000000000ULL;
    // The integer part (below 10^6) from its last digits on.
    const int intDigits = intPart < 10       ? 1
                          : intPart < 100    ? 2
                          : intPart < 1000   ? 3
                          : intPart < 10000  ? 4
                          : intPart < 100000 ? 5
                                             : 6;
    char* q = p + intDigits;
    uint32_t rest = intPart;
    for (; rest >= 100; rest /= 100) {
        q -= 2;
        PutPair(q, rest % 100);
    }
    if (rest >= 10) {
        PutPair(q - 2, rest);
    } else {
        q[-1] = static_cast<char>('0' + rest);
    }
    p += intDigits;
    *p++ = '.';
    if (fracPart == 0) {
        *p++ = '0';
    } else {
        // Twelve digits in two halves; most values have only a few
        // decimals, so their second half is all zeros and is left out.
        const auto high = static_cast<uint32_t>(fracPart / 1000000);
        const auto low = static_cast<uint32_t>(fracPart % 1000000);
        PutSix(p, high);
        char* end = p + 6;
        if (low != 0) {
            PutSix(end, low);
            end += 6;
        }
        while (end[-1] == '0') --end;
        p = end;
    }
    out.append(buf, static_cast<size_t>(p - buf));
    return true;
}

}  // namespace

void AppendTrimNumber(std::string& out, long double value) {
    if (!AppendTwelveDecimals(out, value, nullptr)) out += FloatToTrimStr(value);
}

bool AppendTrimNumber(std::string& out, long double value, long double& read) {
    if (AppendTwelveDecimals(out, value, &read)) return true;
    const size_t begin = out.size();
    out += FloatToTrimStr(value);
    bool ok;
    return ParseNumberRun(out, begin, read, ok) == out.size() && ok;
}

bool AppendNumberWord(std::string& out, char letter, const long double& value, long double& read) {
    if (AppendTwelveDecimals(out, value, &read, letter)) return true;
    out += ' ';
    out += letter;
    return AppendTrimNumber(out, value, read);
}

size_t NumberRunEnd(std::string_view text, size_t begin) {
    size_t end = begin;
    const auto digitOrPoint = [&](size_t i) { return i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.'); };
    if (end < text.size() && text[end] == '+' && digitOrPoint(end + 1)) ++end;
    while (end < text.size() && IsNumberChar(text[end])) ++end;
    return end;
}

bool ParseNcNumber(std::string_view text, long double& value) {
    value = 0;
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text[0] == '-') return false;
    }
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    // Up to 18 digits the mantissa is exact in 64 bits, and so is the power
    // of ten: their one division rounds correctly.
    // Unsigned: longer texts wrap harmlessly, they take the library's path.
    uint64_t mantissa = 0;
    int digits = 0;
    int fractionDigits = 0;
    for (; p < end && static_cast<unsigned>(*p - '0') < 10; ++p, ++digits)
        mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    if (p < end && *p == '.') {
        for (++p; p < end && static_cast<unsigned>(*p - '0') < 10; ++p, ++digits, ++fractionDigits)
            mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    }
    if (p != end || digits == 0) return false;
    if (digits <= 18) {
        const long double v = static_cast<long double>(static_cast<int64_t>(mantissa)) / Pow10()[fractionDigits];
        value = negative ? -v : v;
        return true;
    }
    long double v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    value = v;
    return true;
}

bool NumberRunInRange(std::string_view run) {
    size_t i = 0;
    while (i < run.size() && (run[i] == '+' || run[i] == '-')) ++i;
    while (i < run.size() && run[i] == '0') ++i;
    size_t digits = 0;
    for (; i < run.size() && run[i] >= '0' && run[i] <= '9'; ++i) ++digits;
    return digits <= MaxIntegerDigits;
}

namespace {

// Where the exponent that stands right after a number run (`begin`..`end`)
// ends: "E", a sign, digits; 0 when none stands there.
size_t ExponentEnd(std::string_view code, size_t begin, size_t end) {
    const auto digit = [&](size_t i) { return i < code.size() && code[i] >= '0' && code[i] <= '9'; };
    if (end == begin || end >= code.size() || code[end] != 'E') return 0;
    if (!digit(end - 1) && code[end - 1] != '.') return 0;
    size_t i = end + 1;
    if (i < code.size() && (code[i] == '+' || code[i] == '-')) ++i;
    if (!digit(i)) return 0;
    while (digit(i)) ++i;
    return i;
}

}  // namespace

bool FindUnreadableNumber(std::string_view code, std::string_view& word, bool eIsWord) {
    const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    for (size_t at = 0; at < code.size(); ++at) {
        if (!upper(code[at]) || (at > 0 && upper(code[at - 1]))) continue;
        size_t i = at + 1;
        while (i < code.size() && code[i] == ' ') ++i;
        while (i < code.size() && (code[i] == '+' || code[i] == '-')) ++i;
        const std::string_view after = code.substr(i);
        size_t end = i;
        if (after.starts_with("NAN") || after.starts_with("INF")) {
            end = i + 3;
            while (end < code.size() && upper(code[end])) ++end;
        } else {
            end = NumberRunEnd(code, i);
            const size_t exponent = eIsWord ? 0 : ExponentEnd(code, i, end);
            if (exponent != 0)
                end = exponent;
            else if (NumberRunInRange(code.substr(i, end - i)))
                continue;
        }
        word = code.substr(at, end - at);
        return true;
    }
    return false;
}

int UnreadableNumberMessage(std::string_view word) {
    size_t i = 1;
    while (i < word.size() && (word[i] == ' ' || word[i] == '+' || word[i] == '-')) ++i;
    const std::string_view number = word.substr(std::min(i, word.size()));
    if (number.starts_with("NAN") || number.starts_with("INF")) return 421;
    const size_t exponent = number.find('E');
    if (exponent == std::string_view::npos) return 547;
    // The value as a library reads it, mantissa and exponent, and the digits
    // before its point as this dialect would write it.
    std::string text(number);
    if (const size_t minus = text.find('-'); minus != std::string::npos && minus < exponent) text.erase(minus, 1);
    double value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool digits = text.find_first_of("123456789") < exponent;
    // Out of range leaves the value unset: the exponent's sign says which end.
    if (r.ec == std::errc::result_out_of_range)
        return exponent + 1 < text.size() && text[exponent + 1] == '-' ? 546 : 547;
    if (r.ec != std::errc()) return 545;
    if (digits && (value == 0 || std::fabs(value) < std::numeric_limits<double>::min())) return 546;
    if (std::fabs(value) >= 1e15) return 547;
    return 545;
}

size_t ParseNumberRun(std::string_view text, size_t begin, long double& value, bool& ok) {
    size_t writtenEnd;
    return ParseNumberRun(text, begin, value, ok, writtenEnd);
}

size_t ParseNumberRun(std::string_view text, size_t begin, long double& value, bool& ok, size_t& writtenEnd) {
    writtenEnd = 0;
    // The usual word: an optional "-", digits with at most one "." and
    // nothing of a number after them, converted while the run is found.
    const char* const s = text.data();
    const size_t n = text.size();
    size_t i = begin;
    const bool negative = i < n && s[i] == '-';
    if (negative) ++i;
    // The digits are counted from where they start and end, not one by one.
    uint64_t mantissa = 0;
    const size_t intStart = i;
    for (; i < n && static_cast<unsigned>(s[i] - '0') < 10; ++i)
        mantissa = mantissa * 10 + static_cast<unsigned>(s[i] - '0');
    const size_t intDigits = i - intStart;
    size_t fractionStart = i;
    size_t fractionDigits = 0;
    if (i < n && s[i] == '.') {
        fractionStart = ++i;
        for (; i < n && static_cast<unsigned>(s[i] - '0') < 10; ++i)
            mantissa = mantissa * 10 + static_cast<unsigned>(s[i] - '0');
        fractionDigits = i - fractionStart;
    }
    const size_t digits = intDigits + fractionDigits;
    // Anything else (a "+", a run that goes on as "1.2.3" or "5-", no digit,
    // more digits than the exact path takes) as the two steps decide it.
    if ((i < n && IsNumberChar(s[i])) || digits == 0 || digits > 18) {
        const size_t end = NumberRunEnd(text, begin);
        ok = ParseNcNumber(text.substr(begin, end - begin), value);
        return end;
    }
    const long double v = static_cast<long double>(static_cast<int64_t>(mantissa)) / Pow10()[fractionDigits];
    value = negative ? -v : v;
    ok = true;
    // Without the decimals' trailing zeros (one stays) such a text is an
    // exact decimal of at most twelve places below a million, the same
    // fraction as the whole run, so the same value: AppendTwelveDecimals
    // writes its digits as they stand. A writer given that text has no use
    // for the memo of decimals read.
    size_t kept = fractionDigits;
    while (kept > 1 && s[fractionStart + kept - 1] == '0') --kept;
    if (intDigits >= 1 && intDigits <= 6 && kept >= 1 && kept <= 12 && (intDigits == 1 || s[intStart] != '0'))
        writtenEnd = fractionStart + kept;
    else
        RememberRead(value, mantissa, static_cast<int>(fractionDigits));
    return i;
}

}  // namespace tolvex
