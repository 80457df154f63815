#pragma once
#include <string>

namespace tolvex {

// Texts are UTF-8 inside the program, but the calculator's text functions
// count, cut and compare characters, not bytes. A byte that is not part of
// valid UTF-8 becomes one character of its own (U+DC80..U+DCFF) and is
// written back unchanged, so that no text is damaged by a round trip.
std::u32string Utf8ToChars(const std::string& text);
std::string CharsToUtf8(const std::u32string& chars);

// The character code a text function reports: the code point, or the raw
// byte for a byte that was not valid UTF-8.
unsigned CharCode(char32_t c);

// Upper and lower case for ASCII, Latin-1 and Latin Extended-A (Czech and the
// other Central European letters); other characters are left as they are.
char32_t UpperChar(char32_t c);
char32_t LowerChar(char32_t c);
std::string UpperUtf8(const std::string& text);
std::string LowerUtf8(const std::string& text);

}  // namespace tolvex
