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

// A key's number in the shipped style file (the style the demo set-up
// names), read from its text; 0 when the key is not there.
inline long ShippedStyleValue(const std::string& key) {
    const std::string text = ShippedFile("Img/dezazaverazir.ysf");
    const std::string at = " " + key + "=";
    const size_t p = text.find(at);
    return p == std::string::npos ? 0 : std::strtol(text.c_str() + p + at.size(), nullptr, 10);
}

}  // namespace tolvex::test
