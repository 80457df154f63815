#pragma once
#include <string>

namespace tolvex {

// Text files are UTF-8; a file that is not valid UTF-8 was written in the
// Windows-1250 code page by an older installation and is converted.
bool IsValidUtf8(const std::string& bytes);
std::string DecodeTextFile(const std::string& bytes);

}  // namespace tolvex
