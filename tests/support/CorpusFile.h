#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tolvex::test {

// A file of the corpus of other programs' jobs (TOLVEX_CORPUS), by its path
// in the corpus ("gcode/ugs_square.nc"); empty when the corpus is not set
// or does not hold it.
inline std::string CorpusFile(const std::string& relative) {
    const char* root = std::getenv("TOLVEX_CORPUS");
    if (!root) return {};
    const std::string path = std::string(root) + "/" + relative;
    return std::filesystem::exists(path) ? path : std::string();
}

}  // namespace tolvex::test
