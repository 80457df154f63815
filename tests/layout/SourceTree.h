#pragma once
// The project's sources as the layout tests read them: the tree beside the
// shipped data folder the tests are given (TOLVEX_TEST_DATA).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tolvex::test {

inline std::filesystem::path SourceRoot() {
    const char* data = std::getenv("TOLVEX_TEST_DATA");
    return std::filesystem::path(data ? data : "data").parent_path() / "src";
}

inline std::string ReadSource(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tolvex::test
