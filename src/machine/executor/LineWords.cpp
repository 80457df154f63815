/*
 * Splits an NC line into command text and comment and finds whole words in the command.
 * CutLineComment comes first, since the word search is case-sensitive and relies on its
 * upper-casing.
 */
#include "machine/executor/LineWords.h"

#include "base/TextHelpers.h"

namespace tolvex {
namespace {

// Longer lines keep their comment: the cut would lose command text that a
// line of the dialect never puts there.
constexpr size_t kMaxCommandBeforeComment = 200;

bool EndsWord(std::string_view text, size_t at) {
    if (at >= text.size()) return true;
    const char c = text[at];
    return !((c >= '0' && c <= '9') || c == '.');
}

}  // namespace

std::string CutLineComment(std::string& line) {
    std::string comment;
    const size_t semi = line.find(';');
    if (semi != std::string::npos) {
        // Copied before the upper-casing, so the comment keeps its case; ExecuteProgramLine
        // searches it for "Pruchod".
        comment = line.substr(semi + 1);
        if (semi <= kMaxCommandBeforeComment) line.erase(semi);
    }
    line = UpperCaseStr(line);
    return comment;
}

std::string_view CommandPart(std::string_view line) {
    const size_t end = line.find_first_of(";(");
    return end == std::string_view::npos ? line : line.substr(0, end);
}

size_t FindWord(std::string_view command, std::string_view word) {
    if (word.empty()) return std::string_view::npos;
    // A rejected hit does not end the search: for "G1" in "G10 G1" the hit at 0 fails on the "0"
    // and the one at 4 is returned.
    for (size_t at = command.find(word); at != std::string_view::npos; at = command.find(word, at + 1)) {
        const bool starts = at == 0 || command[at - 1] == ' ' || command[at - 1] == '\t';
        if (starts && EndsWord(command, at + word.size())) return at;
    }
    return std::string_view::npos;
}

}  // namespace tolvex
