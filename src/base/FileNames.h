#pragma once
#include <string>

namespace tolvex {

// The name a save writes: `chosen` with `extension` (lower case, with its
// point) when it has none; empty when it has another one. The extension is
// compared in lower case.
std::string SaveFileName(const std::string& chosen, const std::string& extension);

// The name without its folder.
std::string FileNameOnly(const std::string& path);

}  // namespace tolvex
