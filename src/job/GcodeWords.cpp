/*
 * Picks letter-and-number words out of a G-code line and turns them into coordinates. Both word
 * readers share WordSpan to find the number; the point parser reads through GetWordValue, and the
 * arc parser builds on the point parser. Only axes named in the line are written, so the caller
 * can preload the current position and get modal behaviour.
 */
#include "job/GcodeWords.h"

#include "job/NcNumbers.h"
#include "tools/ToolQueries.h"

namespace tolvex {
namespace {

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Start of the number run after the letter at `at`, and its end.
void WordSpan(std::string_view line, size_t at, size_t& begin, size_t& end) {
    begin = at + 1;
    while (begin < line.size() && line[begin] == ' ') ++begin;
    end = begin;
    while (end < line.size() && IsNumberChar(line[end])) ++end;
}

}  // namespace

bool TakeWordValue(char letter, std::string& line, long double& value) {
    const size_t at = line.find(letter);
    if (at == std::string::npos) return false;
    size_t begin, end;
    WordSpan(line, at, begin, end);
    const bool ok = ParseNcNumber(std::string_view(line).substr(begin, end - begin), value);
    line.erase(at, end - at);
    return ok;
}

bool GetWordValue(char letter, std::string_view line, long double& value) {
    const size_t at = line.find(letter);
    if (at == std::string_view::npos) return false;
    size_t begin, end;
    WordSpan(line, at, begin, end);
    return ParseNcNumber(line.substr(begin, end - begin), value);
}

long double ToolLengthCorrection(int tool) { return Tools().StaticCorrection(tool); }

bool ParsePointLine(std::string_view line, int tool, AxisPos4& point) {
    bool any = false;
    long double v;
    if (GetWordValue('X', line, v)) point.X = v, any = true;
    if (GetWordValue('Y', line, v)) point.Y = v, any = true;
    if (GetWordValue('Z', line, v)) {
        // The length correction applies to Z alone, and a tool below 1 means uncorrected
        // coordinates.
        point.Z = tool >= 1 ? v + ToolLengthCorrection(tool) : v;
        any = true;
    }
    if (GetWordValue('A', line, v)) point.A = v, any = true;
    return any;
}

bool ParseArcLine(std::string_view line, AxisPos4& end, AxisPos4& centre, int tool) {
    const long double correction = tool >= 1 ? ToolLengthCorrection(tool) : 0;
    bool any = ParsePointLine(line, tool, end);
    long double v;
    if (GetWordValue('I', line, v)) centre.X = v, any = true;
    if (GetWordValue('J', line, v)) centre.Y = v, any = true;
    // K is an absolute centre coordinate here, so it needs the same shift that ParsePointLine gave
    // the end's Z.
    if (GetWordValue('K', line, v)) centre.Z = v + correction, any = true;
    return any;
}

}  // namespace tolvex
