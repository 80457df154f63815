#pragma once
#include <string>
#include <string_view>

namespace tolvex {

// Drawing texts are kept as Windows-1250 bytes, one byte per character, since
// a stroke font has one shape per byte value. They are converted where they
// meet the files and the windows, which are UTF-8.

// A byte with no character in the code page becomes "?".
std::string Cp1250ToUtf8(std::string_view bytes);
// A character outside the code page, or a byte that is not valid UTF-8,
// becomes "?".
std::string Utf8ToCp1250(const std::string& text);

}  // namespace tolvex
