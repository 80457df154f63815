#include "base/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/MsgBoxSeam.h"
#include "base/MsgTable.h"
#include "base/TextHelpers.h"

namespace tolvex {
namespace {

// A number part longer than this is refused: short texts of 255 characters
// never hold a sensible number that long.
constexpr size_t kMaxPartLength = 200;

// Optional sign, digits with an optional "." fraction, optional exponent with
// digits. Checked by hand so that forms like "inf", "0x1p3" or a lone "." that
// the library would take are refused. The conversion itself ignores the
// locale, which a Qt program sets from the environment.
bool ConvertDecimal(const std::string& s, long double& out) {
    size_t i = 0;
    const size_t n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t mantissaDigits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++mantissaDigits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != n) return false;
    // from_chars takes no leading "+".
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    long double v = 0;
    auto r = std::from_chars(first, s.data() + n, v);
    if (r.ec != std::errc() || r.ptr != s.data() + n) return false;
    out = v;
    return true;
}

// Position (0-based) of the first operator at or after `from`, npos when none.
size_t NextOperator(const std::string& s, size_t from) {
    if (from >= s.size()) return std::string::npos;
    const int at = FindArithOperator(std::string_view(s).substr(from));
    return at == 0 ? std::string::npos : from + static_cast<size_t>(at) - 1;
}

// Fixed notation to a few decimals of a value in a machine's range, without
// the library's exact conversion, which goes through printf: a position
// shown every few milliseconds while a job runs. The value times the power
// of ten is off the exact product by far less than 1e-6 here, so it rounds
// the way the exact value does unless it lies that near half a unit: then
// false, and the exact conversion decides.
bool QuickFixed(long double value, int decimals, std::string& out) {
    static constexpr long double kScale[] = {1, 10, 100, 1000, 10000};
    if (decimals < 0 || decimals > 4 || !(std::fabs(value) < 1e6L)) return false;
    const long double scaled = std::fabs(value) * kScale[decimals];
    const long double whole = std::floor(scaled);
    const long double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5L) < 1e-6L) return false;
    uint64_t units = static_cast<uint64_t>(whole) + (fraction > 0.5L ? 1 : 0);
    char buf[32];
    char* const end = buf + sizeof buf;
    char* p = end;
    for (int i = 0; i < decimals; ++i, units /= 10) *--p = static_cast<char>('0' + units % 10);
    if (decimals > 0) *--p = '.';
    do {
        *--p = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units != 0);
    if (std::signbit(value)) *--p = '-';
    out.assign(p, end);
    return true;
}

std::string ToFixed(long double value, int decimals) {
    if (std::string quick; QuickFixed(value, decimals, quick)) return quick;
    // Room for the integer digits of the largest long double.
    char buf[5000];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return {};
    return std::string(buf, r.ptr);
}

bool AllZeroDigits(const std::string& s) {
    for (char c : s)
        if (c >= '1' && c <= '9') return false;
    return true;
}

// Fixed notation with the given decimals; a value that rounds to zero loses
// its minus sign; padded on the left with blanks to `width`.
std::string FormatFixed(long double value, int decimals, size_t width) {
    std::string s = ToFixed(value, decimals);
    if (!s.empty() && s[0] == '-' && AllZeroDigits(s)) s.erase(0, 1);
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

}  // namespace

int ParseNumber(const std::string& text, long double& value, int signRule, bool showError) {
    std::string s = text;
    for (char& c : s)
        if (c == ',') c = '.';
    if (size_t blank = s.find(' '); blank != std::string::npos) s.resize(blank);

    bool valid = true;
    long double result = 0;
    char op = 0;
    size_t pos = 0;
    size_t first = NextOperator(s, 0);
    if (first == 0 && !s.empty() && s[0] == '-') {
        // "-5" is worked as 0-5.
        op = '-';
        pos = 1;
    } else {
        std::string part = s.substr(0, first);
        if (first != std::string::npos && part.size() > kMaxPartLength) part.clear();
        valid = ConvertDecimal(part, result);
        if (valid && first != std::string::npos) {
            op = s[first];
            pos = first + 1;
        }
    }

    while (valid && op != 0) {
        size_t next = NextOperator(s, pos);
        std::string part = s.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        long double x = 0;
        if (next != std::string::npos && part.size() > kMaxPartLength) {
            valid = false;
            break;
        }
        if (!ConvertDecimal(part, x)) {
            valid = false;
            break;
        }
        switch (op) {
            case '+': result += x; break;
            case '-': result -= x; break;
            case '*': result *= x; break;
            case '/':
                if (x < 1e-6L) {
                    valid = false;
                } else {
                    result /= x;
                }
                break;
        }
        if (!valid) break;
        if (next == std::string::npos) {
            op = 0;
        } else {
            op = s[next];
            pos = next + 1;
        }
    }

    if (valid && ((signRule > 0 && result < 0) || (signRule < 0 && result > 0))) valid = false;

    value = result;
    if (!valid && showError) ShowMsg(Msg(74) + text, MkError, MbOk);
    return valid ? 1 : 0;
}

int64_t TruncFloat(long double value) {
    // Rounding to 15 significant digits first makes 2.9999999999999996 count
    // as the 3 it was meant to be before the fraction is dropped.
    if (value != value) return 0;
    // That rounding moves a value by at most 5e-15 of itself, and never
    // below a whole number of 15 digits: a value farther than that from the
    // next whole number away from zero keeps its whole part, which is taken
    // without the text conversion (an arc's chords are counted so).
    if (const long double a = std::fabs(value); a < 1e15L) {
        const long double whole = std::floor(a);
        if ((whole + 1) - a > 1e-13L * std::max(a, 1.0L)) {
            const int64_t n = static_cast<int64_t>(whole);
            return value < 0 ? -n : n;
        }
    }
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    if (r.ec != std::errc()) return 0;
    std::string s(buf, r.ptr);  // "-d.ddddddddddddddde+XX" or "inf"
    bool negative = !s.empty() && s[0] == '-';
    if (negative) s.erase(0, 1);
    size_t e = s.find('e');
    if (e == std::string::npos) return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    int exponent = std::stoi(s.substr(e + 1));
    if (exponent < 0) return 0;
    std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
    // Values whose integer part does not fit saturate at the int64 limits.
    if (exponent > 18) return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    unsigned __int128 magnitude = 0;
    for (int i = 0; i <= exponent; ++i) {
        int d = i < static_cast<int>(digits.size()) ? digits[i] - '0' : 0;
        magnitude = magnitude * 10 + static_cast<unsigned>(d);
    }
    const unsigned __int128 maxPos = static_cast<unsigned __int128>(std::numeric_limits<int64_t>::max());
    if (negative) {
        if (magnitude > maxPos + 1) return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(-static_cast<__int128>(magnitude));
    }
    if (magnitude > maxPos) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(magnitude);
}

std::string FormatFixed1(long double value) { return FormatFixed(value, 1, 6); }
std::string FormatFixed2(long double value) { return FormatFixed(value, 2, 6); }
std::string FormatFixed3(long double value) { return FormatFixed(value, 3, 8); }
std::string FormatFixed4(long double value) { return FormatFixed(value, 4, 9); }

std::string FloatToTrimStr(long double value) {
    std::string s = ToFixed(value, 12);
    size_t point = s.find('.');
    if (point == std::string::npos) return s;  // inf or nan
    if (point >= 20) {
        // The integer part alone fills the short text: cutting it would drop
        // digits of the integer and change the value, so it is kept whole.
        return s.substr(0, point) + ".0";
    }
    if (s.size() > 20) s.resize(20);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s += '0';
    return s;
}

void ReformatAddressNumber(char letter, std::string& text) {
    size_t at = text.find(letter);
    if (at == std::string::npos) return;
    size_t begin = at + 1;
    size_t end = begin;
    while (end < text.size() && (text[end] == '-' || text[end] == '.' || (text[end] >= '0' && text[end] <= '9')))
        ++end;
    long double v = 0;
    if (!ConvertDecimal(text.substr(begin, end - begin), v)) return;
    std::string s = ToFixed(v, 3);
    if (s.empty()) return;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    text.replace(begin, end - begin, s);
}

}  // namespace tolvex
