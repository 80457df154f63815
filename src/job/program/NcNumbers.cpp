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

// Trailing zeros of a twelve-digit fraction, removed by powers of ten.
struct ZeroStep {
    uint64_t power;
    int zeros;
};
constexpr ZeroStep kZeroSteps[] = {{100000000, 8}, {10000, 4}, {100, 2}, {10, 1}};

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

// The fast path of AppendTrimNumber; false (nothing appended) where the
// library's exact conversion must decide. `scaled` gets the value's
// magnitude in units of 1e-12, as the text has it.
bool AppendTwelveDecimals(std::string& out, long double value, uint64_t& scaled12) {
    const long double magnitude = std::fabs(value);
    // Fast path: up to six integer digits always fit the 20 characters whole,
    // so the text is the value rounded to 12 decimals with trailing zeros
    // dropped. The scaled product is exact to a fraction of a unit, so the
    // rounding is the exact decimal one except near a half; those few values
    // take the library's exact conversion.
    if (magnitude < 1e6L) {
        const long double scaled = magnitude * 1e12L;
        long double rounded;
        uint64_t n = NearestInteger(scaled, rounded);
        const long double margin = scaled * 4e-19L + 1e-12L;
        if (std::fabs(std::fabs(scaled - rounded) - 0.5L) > margin) {
            char buf[32];
            char* p = buf;
            if (std::signbit(value)) *p++ = '-';
            const uint64_t intPart = n / 1000000000000ULL;
            uint64_t fracPart = n % 1000000000000ULL;
            p = std::to_chars(p, buf + sizeof buf, intPart).ptr;
            *p++ = '.';
            if (fracPart == 0) {
                *p++ = '0';
            } else {
                // At most 11 trailing zeros: stripping 8, 4, 2 and 1 of them
                // where present takes any count in four steps.
                int digits = 12;
                for (const auto& [power, zeros] : kZeroSteps) {
                    if (fracPart % power == 0) {
                        fracPart /= power;
                        digits -= zeros;
                    }
                }
                char* end = p + digits;
                for (char* q = end; q > p;) {
                    *--q = static_cast<char>('0' + fracPart % 10);
                    fracPart /= 10;
                }
                p = end;
            }
            out.append(buf, p);
            scaled12 = n;
            return true;
        }
    }
    return false;
}

}  // namespace

void AppendTrimNumber(std::string& out, long double value) {
    uint64_t n;
    if (!AppendTwelveDecimals(out, value, n)) out += FloatToTrimStr(value);
}

bool AppendTrimNumber(std::string& out, long double value, long double& read) {
    uint64_t n;
    if (AppendTwelveDecimals(out, value, n)) {
        // The text is n / 10^12 with its trailing zeros dropped: its digits
        // over a power of ten are the same fraction, and one correctly
        // rounded division of exact values gives what ParseNcNumber gives.
        const long double v = static_cast<long double>(static_cast<int64_t>(n)) / Pow10()[12];
        read = std::signbit(value) ? -v : v;
        return true;
    }
    const size_t begin = out.size();
    out += FloatToTrimStr(value);
    bool ok;
    return ParseNumberRun(out, begin, read, ok) == out.size() && ok;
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

size_t ParseNumberRun(std::string_view text, size_t begin, long double& value, bool& ok) {
    // The usual word: an optional "-", digits with at most one "." and
    // nothing of a number after them, converted while the run is found.
    const char* const s = text.data();
    const size_t n = text.size();
    size_t i = begin;
    const bool negative = i < n && s[i] == '-';
    if (negative) ++i;
    uint64_t mantissa = 0;
    int digits = 0;
    int fractionDigits = 0;
    for (; i < n && static_cast<unsigned>(s[i] - '0') < 10; ++i, ++digits)
        mantissa = mantissa * 10 + static_cast<unsigned>(s[i] - '0');
    if (i < n && s[i] == '.') {
        for (++i; i < n && static_cast<unsigned>(s[i] - '0') < 10; ++i, ++digits, ++fractionDigits)
            mantissa = mantissa * 10 + static_cast<unsigned>(s[i] - '0');
    }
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
    return i;
}

}  // namespace tolvex
