#pragma once
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace tolvex {

// Copies a value as its bytes: the FPU's own load and store of the 80-bit
// format take many steps each, and a value that is only moved needs
// neither.
inline void CopyValue(long double& to, const long double& from) { std::memcpy(&to, &from, sizeof to); }
// Whether two values are one number, told from their bytes (sign, exponent
// and significand) without loading them into the FPU: true only for the
// same bytes of a number (no NaN, no infinity, no encoding the FPU never
// makes). False does not tell them apart: 0 and -0 are equal numbers.
inline bool SameValueBytes(const long double& a, const long double& b) {
    static_assert(std::numeric_limits<long double>::digits == 64, "80-bit long double expected");
    uint64_t sa, sb;
    uint16_t ea, eb;
    std::memcpy(&sa, &a, 8);
    std::memcpy(&sb, &b, 8);
    std::memcpy(&ea, reinterpret_cast<const char*>(&a) + 8, 2);
    std::memcpy(&eb, reinterpret_cast<const char*>(&b) + 8, 2);
    const unsigned exponent = ea & 0x7fffu;
    // Off a zero exponent the significand's top bit is set in every number
    // the FPU makes.
    return sa == sb && ea == eb && exponent != 0x7fffu && (exponent == 0 || (sa >> 63) != 0);
}

// Whether a value is -0, told from its bytes (the sign bit alone set), so
// that a value only just read need not be loaded into the FPU.
inline bool NegativeZero(const long double& v) {
    uint64_t significand;
    uint16_t signExponent;
    std::memcpy(&significand, &v, 8);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&v) + 8, 2);
    return significand == 0 && signExponent == 0x8000u;
}

// Appends the NC dialect's number text of `value`: exactly FloatToTrimStr's
// text, without its allocations (readers write millions of these).
void AppendTrimNumber(std::string& out, long double value);
// The same, also giving the value the appended text reads as
// (ParseNcNumber of it), so that a writer knows what its line holds without
// reading it back. False, with the text appended all the same, when that
// text is no number run of its own (an infinity, say).
bool AppendTrimNumber(std::string& out, long double value, long double& read);
// Appends a word: a blank, `letter` and AppendTrimNumber's text of `value`,
// with `read` and the result as AppendTrimNumber gives them.
bool AppendNumberWord(std::string& out, char letter, const long double& value, long double& read);

// A character of a number run as the readers take it: a digit, "-" or ".".
constexpr bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// The end of the number run that starts at `begin`: an optional "+" before a
// digit or "." (older CAM output signs its positive values), then "-", "."
// and digits.
size_t NumberRunEnd(std::string_view text, size_t begin);

// Converts a number run as the readers take it: an optional leading "-" or
// "+", digits with at most one ".", at least one digit. False (and `value` 0)
// for anything else.
bool ParseNcNumber(std::string_view text, long double& value);

// Every reader refuses a number with more digits than this before its point
// (leading zeros not counted): 10^15 mm is no position of any machine, and
// beyond it the dialect's text of a number (12 decimals cut to 20
// characters) no longer holds the number.
constexpr size_t MaxIntegerDigits = 15;

// Whether a number run (as NumberRunEnd gives it) that converts keeps within
// MaxIntegerDigits; true for a run that does not convert (a reader tells
// that as it always did).
bool NumberRunInRange(std::string_view run);

// The first word of a line of code (upper case) whose number cannot be read
// as a number at all: a letter standing at a word's start (no letter before
// it), then blanks and a sign, then "NAN" or "INF", a number run beyond
// MaxIntegerDigits, or a number run with an exponent right after it
// ("1E400", "2.5E-3": the readers take no exponent and would read the run's
// head alone), unless `eIsWord` (a printer's extruder word E may follow a
// number directly). Its text (letter, number and exponent) goes to `word`;
// false when there is none.
bool FindUnreadableNumber(std::string_view code, std::string_view& word, bool eIsWord = false);

// Why FindUnreadableNumber's word does not read, as the message that says
// it: 546 a number too small for any field (an exponent below the range of
// a double), 547 one too large (beyond MaxIntegerDigits, or an exponent
// beyond that), 545 any other number with an exponent (the dialect writes
// none), 421 "NAN" and "INF".
int UnreadableNumberMessage(std::string_view word);

// NumberRunEnd and ParseNcNumber of that run in one pass over it: the end
// of the run, `ok` and `value` as ParseNcNumber gives them.
size_t ParseNumberRun(std::string_view text, size_t begin, long double& value, bool& ok);
// The same, and where the text AppendTrimNumber writes for the value ends
// when the run, the trailing zeros of its decimals dropped down to one
// decimal, is that text (an optional "-", one to six integer digits without
// a leading zero, a ".", and one to twelve decimals that end in a non-zero
// digit or are the one "0": "12.500" writes as "12.5", "3.000" as "3.0"),
// else 0. CAM programs mostly give every number the same count of
// decimals, and a writer may then copy the run's head instead of
// converting the value back; the run is the writer's very text when it
// ends there.
size_t ParseNumberRun(std::string_view text, size_t begin, long double& value, bool& ok, size_t& writtenEnd);

}  // namespace tolvex
