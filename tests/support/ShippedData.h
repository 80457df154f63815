#pragma once
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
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

// The value of `key` in `section` of the shipped configuration file.
inline std::string ShippedSetting(const std::string& section, const std::string& key) {
    std::istringstream in(ShippedFile("Default.cfg"));
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
        if (line[0] == '[') inside = line == "[" + section + "]";
        else if (inside && line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    }
    ADD_FAILURE() << "no " << key << " in [" << section << "] of the shipped configuration";
    return "";
}

}  // namespace tolvex::test
