#pragma once
// The project's sources as the layout tests read them: the tree beside the
// shipped data folder the tests are given (TOLVEX_TEST_DATA).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// The string literals of a source, comments skipped (a name in a comment
// explains; a name in a literal addresses).
inline std::vector<std::string> StringLiterals(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            i = text.find('\n', i);
            if (i == std::string::npos) break;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i = text.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
        } else if (c == '\'') {
            // A character literal, '"' among them.
            for (++i; i < text.size() && text[i] != '\''; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '"') {
            if (i > 0 && text[i - 1] == 'R') {
                // A raw literal: R"delim( ... )delim".
                const size_t open = text.find('(', i);
                const std::string close = ")" + text.substr(i + 1, open - i - 1) + "\"";
                const size_t end = text.find(close, open);
                out.push_back(text.substr(open + 1, end - open - 1));
                i = end + close.size() - 1;
                continue;
            }
            std::string lit;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\' && i + 1 < text.size()) lit += text[i++];
                lit += text[i];
            }
            out.push_back(lit);
        }
    }
    return out;
}

}  // namespace tolvex::test
