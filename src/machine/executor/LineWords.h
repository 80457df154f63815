#pragma once
#include <string>
#include <string_view>

namespace tolvex {

// How the line executor reads an NC line. Only the command part counts: a
// comment, whether after ";" or in "(", may hold anything ("(M3 M8)") and
// must never switch an output or a tool.

// Cuts the ";" comment off the line (unless more than 200 characters stand
// before it: such a line stays whole) and upper-cases the line; returns the
// comment without its ";".
std::string CutLineComment(std::string& line);

// The text before the first ";" or "(".
std::string_view CommandPart(std::string_view line);

// A character of a number's text in the dialect: a digit, "-" or ".".
inline bool IsNcNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Where `word` stands in `command` as a whole word (a blank or the start
// before it; after it a blank, the end or a letter, never a digit or a
// point: "G1" is not found in "G10"); npos when absent. An empty word is
// found nowhere.
size_t FindWord(std::string_view command, std::string_view word);
inline bool HasWord(std::string_view command, std::string_view word) {
    return FindWord(command, word) != std::string_view::npos;
}

}  // namespace tolvex
