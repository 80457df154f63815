#pragma once
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace tolvex::test {

// A file of the shipped data folder (TOLVEX_TEST_DATA), by its path in the
// folder; empty when there is none.
inline std::string ShippedFile(const std::string& name) {
    const char* data = std::getenv("TOLVEX_TEST_DATA");
    std::ifstream in(std::string(data ? data : "data") + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tolvex::test
