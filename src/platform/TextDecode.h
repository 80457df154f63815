#pragma once
#include <string>

namespace tolvex {

// Text files are UTF-8; a file that is not valid UTF-8 was written in the
// Windows-1250 code page by an older installation and is converted.
bool IsValidUtf8(const std::string& bytes);
std::string DecodeTextFile(const std::string& bytes);
// Windows-1250 bytes in UTF-8, whatever they look like: a part of a file
// whose whole was found not to be UTF-8.
std::string DecodeWindows1250(const std::string& bytes);

}  // namespace tolvex
