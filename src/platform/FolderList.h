#pragma once
#include <string>
#include <vector>

namespace tolvex {

// Names of the regular files in a folder, sorted by byte value; empty when
// the folder does not exist or cannot be read.
std::vector<std::string> ListFolderFiles(const std::string& folder);

}  // namespace tolvex
