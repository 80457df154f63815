// Appending and walking an NC program of a million typical lines, with the
// heap bytes the list keeps per line.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "job/program/NcLines.h"

namespace {

// Shared by the builder and both benchmarks: it is the divisor of the per-line counters, so the
// list must hold exactly this many lines.
constexpr int kLines = 1000000;

// Words of the dialect: an address letter and its number.
std::string Word(char letter, long double value) {
    // Parentheses matter: braces would make a two-character string of code 1 and the letter.
    std::string w(1, letter);
    w += tolvex::FloatToTrimStr(value);
    return w;
}

std::string Line(std::initializer_list<std::string> words) {
    std::string line;
    for (const auto& w : words) {
        // The blank goes in before a word, so none trails: "G1", "X0.5" gives "G1 X0.5".
        if (!line.empty()) line += ' ';
        line += w;
    }
    return line;
}

std::vector<std::string> TypicalLines() {
    std::vector<std::string> lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        const long double x = i * 0.013L, y = 200 - i * 0.007L;
        // Of every eight lines four are G1 moves (remainders 4 to 7) and one each a feed, a G0, an
        // arc and a comment.
        switch (i % 8) {
            case 0: lines.push_back(Word('F', 25 + i % 7)); break;
            case 1: lines.push_back(Line({"G0", Word('X', x), Word('Y', y), "Z5.0"})); break;
            case 2: lines.push_back(Line({"G2", Word('X', x), Word('Y', y), Word('I', x - 1), Word('J', y + 1)})); break;
            case 3: {
                std::string comment = " ;contour ";  // a comment-only line starts with a blank
                comment += std::to_string(i);
                lines.push_back(comment);
                break;
            }
            default: lines.push_back(Line({"G1", Word('X', x), Word('Y', y)})); break;
        }
    }
    return lines;
}

const std::vector<std::string>& Lines() {
    // Built on the first call only, which both benchmarks make before their timed loops.
    static const std::vector<std::string> lines = TypicalLines();
    return lines;
}

void BM_AppendMillionLines(benchmark::State& state) {
    const auto& lines = Lines();
    size_t textBytes = 0;
    for (const auto& l : lines) textBytes += l.size();
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        tolvex::NcLines list;
        for (const auto& l : lines) tolvex::AddString(l, list);
        // Read while the list still holds its lines; after the emptying below the difference would
        // no longer show what they take.
        const size_t kept = mallinfo2().uordblks - before;
        state.counters["heap_bytes_per_line"] = static_cast<double>(kept) / kLines;
        // Heap bytes beyond the characters themselves: 60000000 kept for 20000000 of text gives
        // 40. The subtraction is in double, so it cannot wrap below zero.
        state.counters["overhead_bytes_per_line"] = (static_cast<double>(kept) - textBytes) / kLines;
        benchmark::DoNotOptimize(list.Count());
        // Emptying the list is left out of the time, which covers appending alone.
        state.PauseTiming();
        tolvex::DeleteAllStrings(list);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_AppendMillionLines)->Unit(benchmark::kMillisecond);

void BM_WalkMillionLines(benchmark::State& state) {
    tolvex::NcLines list;
    for (const auto& l : Lines()) tolvex::AddString(l, list);
    for (auto _ : state) {
        size_t bytes = 0;
        // Summing the lengths makes the walk touch each line's text, not just the links.
        for (tolvex::NcLine n = list.Head(); n; n = n.Next()) bytes += n.Text().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_WalkMillionLines)->Unit(benchmark::kMillisecond);

}  // namespace
