// The floor any G-code loader pays, to measure the full load against: the
// file read line by line, cut into address words (a letter, blanks, a run of
// "-", "." and digits, as the reader takes them) up to a comment, and their
// numbers converted. Nothing is kept.
#pragma once
#include <string>
#include <string_view>

#include "job/program/NcNumbers.h"
#include "platform/LineReader.h"

namespace tolvex::bench {

struct WordsFloorResult {
    bool ok = false;
    long long lines = 0;
    long long words = 0;
    long double sum = 0;  // of every number, so that no conversion is skipped
};

inline bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }

inline WordsFloorResult ReadWordsOnly(const std::string& file) {
    WordsFloorResult r;
    LineReader reader;
    if (reader.Open(file) != 0) return r;
    std::string_view line;
    while (reader.Next(line)) {
        ++r.lines;
        const size_t n = line.size();
        for (size_t i = 0; i < n;) {
            const char c = line[i];
            if (c == ';' || c == '(') break;
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
                ++i;
                continue;
            }
            size_t j = i + 1;
            while (j < n && line[j] == ' ') ++j;
            size_t k = j;
            while (k < n && IsNumberChar(line[k])) ++k;
            long double v;
            if (ParseNcNumber(line.substr(j, k - j), v)) {
                r.sum += v;
                ++r.words;
            }
            i = k > i + 1 ? k : i + 1;
        }
    }
    r.ok = reader.Error() == 0;
    return r;
}

}  // namespace tolvex::bench
