#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// Operator number input: a decimal comma is accepted, the text is cut at its
// first blank ("5 mm" is 5), and parts joined by + - * / are worked from left
// to right without precedence ("2+3*4" is 20). signRule > 0 asks for a value
// of 0 or more, < 0 for 0 or less. Returns 1 when valid, else 0 (value holds
// what was computed up to the failing part); showError shows message 74.
int ParseNumber(const std::string& text, long double& value, int signRule, bool showError);

// Rounded to 15 significant digits, then truncated toward zero.
int64_t TruncFloat(long double value);

// Fixed decimals for position displays, padded on the left ("  12.346").
std::string FormatFixed1(long double value);
std::string FormatFixed2(long double value);
std::string FormatFixed3(long double value);
std::string FormatFixed4(long double value);

// The NC dialect's number: 12 decimals, at most 20 characters, trailing zeros
// dropped but one kept after the point (5 → "5.0", 2.5 → "2.5").
std::string FloatToTrimStr(long double value);

// Rewrites the number after `letter` with at most 3 decimals ("X1.23456" → "X1.235").
void ReformatAddressNumber(char letter, std::string& text);

}  // namespace tolvex
