#include "job/program/GcodeWords.h"

#include <utility>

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

// A run of one or two digits alone, as the G words that name a move have:
// converted without the general conversion, whose memo of the decimals
// read serves the numbers a reader writes (the G word is chosen by its
// text). The end of the run, or 0 when it is no such run.
size_t ShortDigitRun(std::string_view line, size_t begin, long double& value, bool& ok) {
    size_t i = begin;
    unsigned v = 0;
    for (; i < line.size() && i < begin + 2 && line[i] >= '0' && line[i] <= '9'; ++i) v = v * 10 + (line[i] - '0');
    if (i == begin || (i < line.size() && IsNumberChar(line[i]))) return 0;
    value = v;
    ok = true;
    return i;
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

bool PlainWords::Read(std::string_view line) {
    line_ = line;
    read_ = letters_ = written_ = 0;
    wordChars_ = 0;
    longRun_ = false;
    const char* const s = line.data();
    const size_t n = line.size();
    if (n > UINT32_MAX) return false;
    for (size_t i = 0; i < n;) {
        const char c = s[i];
        if (c == ' ') {
            ++i;
            continue;
        }
        const uint32_t bit = Bit(c);
        if (bit == 0 || (read_ & bit) != 0 || i + 1 >= n || !IsNumberChar(s[i + 1])) return false;
        const int k = c - 'A';
        bool ok;
        size_t writtenEnd = 0;
        size_t end = c == 'G' ? ShortDigitRun(line, i + 1, value_[k], ok) : 0;
        if (end == 0) end = ParseNumberRun(line, i + 1, value_[k], ok, writtenEnd);
        // A word glued to anything but the next word's letter could read
        // otherwise once a word beside it is cut out.
        if (!ok || (end < n && s[end] != ' ' && Bit(s[end]) == 0)) return false;
        if (end - (i + 1) > MaxIntegerDigits) longRun_ = true;
        read_ |= bit;
        begin_[k] = static_cast<uint32_t>(i);
        end_[k] = static_cast<uint32_t>(end);
        if (writtenEnd != 0) {
            written_ |= bit;
            writtenEnd_[k] = static_cast<uint32_t>(writtenEnd);
        }
        wordChars_ += end - i;
        i = end;
    }
    letters_ = read_;
    return read_ != 0;
}

void PlainWords::CutSome(std::string& line) const {
    const uint32_t taken = read_ & ~letters_;
    // A letter stands only at the head of its word.
    std::string rest;
    for (size_t i = 0; i < line_.size();) {
        const char c = line_[i];
        if ((Bit(c) & taken) != 0) {
            i = end_[c - 'A'];
        } else {
            rest += c;
            ++i;
        }
    }
    line = std::move(rest);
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
