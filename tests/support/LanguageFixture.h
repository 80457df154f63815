#pragma once
// The tests' own small language file (tests/lang/LangTolvMill.ini): English
// texts for a few entries of the main window, the state names, the messages,
// the DIO functions and the unit captions, with comments, a line before the
// first section and a section the program does not have.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace tolvex::test {

inline std::string FixtureLanguageFile() {
    const char* tests = std::getenv("TOLVEX_TEST_SOURCE");
    std::ifstream in(std::string(tests ? tests : "tests") + "/lang/LangTolvMill.ini", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tolvex::test
