#include "job/program/GcodeWords.h"

#include "job/program/NcNumbers.h"
#include "tools/ToolQueries.h"

namespace tolvex {
namespace {

// The number of the word whose letter is at `at`: false when it does not
// convert; the end of its run.
bool WordNumber(std::string_view line, size_t at, long double& value, size_t& end) {
    size_t begin = at + 1;
    while (begin < line.size() && line[begin] == ' ') ++begin;
    bool ok;
    end = ParseNumberRun(line, begin, value, ok);
    return ok;
}

}  // namespace

bool TakeWordValue(char letter, std::string& line, long double& value) {
    const size_t at = line.find(letter);
    if (at == std::string::npos) return false;
    size_t end;
    const bool ok = WordNumber(line, at, value, end);
    line.erase(at, end - at);
    return ok;
}

bool GetWordValue(char letter, std::string_view line, long double& value) {
    const size_t at = line.find(letter);
    if (at == std::string_view::npos) return false;
    size_t end;
    return WordNumber(line, at, value, end);
}

long double ToolLengthCorrection(int tool) { return Tools().StaticCorrection(tool); }

void ReadAxisWords(std::string_view line, NcAxisWords& w) {
    // The passes over a loaded program read millions of lines: one walk
    // instead of a search per letter. As with GetWordValue, only a letter's
    // first occurrence counts, also when its number does not convert.
    bool seen[7] = {};
    for (size_t i = 0; i < line.size(); ++i) {
        int k;
        switch (line[i]) {
            case 'X': k = 0; break;
            case 'Y': k = 1; break;
            case 'Z': k = 2; break;
            case 'A': k = 3; break;
            case 'I': k = 4; break;
            case 'J': k = 5; break;
            case 'K': k = 6; break;
            default: continue;
        }
        if (seen[k]) continue;
        seen[k] = true;
        size_t end;
        w.present[k] = WordNumber(line, i, w.value[k], end);
        // The walk goes on after the number: blanks and a number run hold no letter.
        i = end - 1;
    }
}

bool TakePointWords(const NcAxisWords& w, int tool, AxisPos4& point) {
    if (w.present[0]) point.X = w.value[0];
    if (w.present[1]) point.Y = w.value[1];
    if (w.present[2]) point.Z = tool >= 1 ? w.value[2] + ToolLengthCorrection(tool) : w.value[2];
    if (w.present[3]) point.A = w.value[3];
    return w.present[0] || w.present[1] || w.present[2] || w.present[3];
}

bool TakeArcWords(const NcAxisWords& w, AxisPos4& end, AxisPos4& centre, int tool) {
    bool any = TakePointWords(w, tool, end);
    if (w.present[4]) centre.X = w.value[4], any = true;
    if (w.present[5]) centre.Y = w.value[5], any = true;
    if (w.present[6]) centre.Z = w.value[6] + (tool >= 1 ? ToolLengthCorrection(tool) : 0), any = true;
    return any;
}

bool ParsePointLine(std::string_view line, int tool, AxisPos4& point) {
    NcAxisWords w;
    ReadAxisWords(line, w);
    return TakePointWords(w, tool, point);
}

bool ParseArcLine(std::string_view line, AxisPos4& end, AxisPos4& centre, int tool) {
    NcAxisWords w;
    ReadAxisWords(line, w);
    return TakeArcWords(w, end, centre, tool);
}

}  // namespace tolvex
