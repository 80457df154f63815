#pragma once
// The steps a G-code line's parse is made of, shared by the parser's files
// (GcodeLineParser.cpp, GcodeLineWords.cpp, GcodeLineMoves.cpp): the
// searches in the line's text, the letters a line holds, and each step.
// Not for use outside the reader.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "job/program/GcodeReaderState.h"
#include "job/program/GcodeWords.h"

namespace tolvex::gcodeline {

constexpr size_t npos = std::string::npos;
constexpr long double kSame = 0.000001L;

// Position of `text` (a short word such as "G1") in the line. Lines hold
// few G letters, so the search goes from G to G.
template <size_t N>
inline size_t FindWord(const std::string& line, const char (&text)[N], size_t from = 0) {
    constexpr size_t len = N - 1;
    const char* data = line.data();
    const size_t size = line.size();
    while (from + len <= size) {
        const void* hit = std::memchr(data + from, text[0], size - from - len + 1);
        if (!hit) return npos;
        const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - data);
        if (std::memcmp(data + at + 1, text + 1, len - 1) == 0) return at;
        from = at + 1;
    }
    return npos;
}
template <size_t N>
inline bool Holds(const std::string& line, const char (&text)[N]) {
    return FindWord(line, text) != npos;
}
inline bool Holds(const std::string& line, char c) { return std::memchr(line.data(), c, line.size()) != nullptr; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline char At(const std::string& line, size_t i) { return i < line.size() ? line[i] : '\0'; }

inline bool OnlyBlanks(const std::string& line) { return line.find_first_not_of(' ') == npos; }

// The same asked of the words not yet taken, while a line of plain words
// is read from its words (st.Words), whose text still holds the words taken.
inline bool HoldsLetter(const GcodeReaderState& st, const std::string& line, char c) {
    return st.Words ? st.Words->Holds(c) : Holds(line, c);
}
// `text` begins with G: in a plain line a G stands only at the head of the G word.
template <size_t N>
inline bool HoldsGText(const GcodeReaderState& st, const std::string& line, const char (&text)[N]) {
    static_assert(N > 1);
    return st.Words ? st.Words->Text('G').starts_with(text) : Holds(line, text);
}
inline bool RestBlank(const GcodeReaderState& st, const std::string& line) {
    return st.Words ? st.Words->Letters() == 0 : OnlyBlanks(line);
}

// The letters A..Z a line holds, one bit each, from one walk over it. Taking
// words only removes letters, so a letter missing here is missing for the
// rest of the call: most lines hold few of the letters the steps look for,
// and the searches for the others are skipped.
// The same walk notes which digits follow a G ("G5" for G52 and G53, "G6"
// for G61 and G64 ...), so that the searches for words the line cannot hold
// are skipped too.
struct LineLetters {
    uint32_t letters = 0;
    uint32_t gDigits = 0;
};
inline bool MayHold(const LineLetters& m, char c) { return c < 'A' || c > 'Z' || (m.letters & (1u << (c - 'A'))) != 0; }

// The letters and G digits of a line (one walk over it).
LineLetters LetterMask(const std::string& line);
inline bool MayHoldG(const LineLetters& m, int digit) { return (m.gDigits & (1u << digit)) != 0; }

// A word compared in place: a comparison with a C string would measure it
// and call the library for every word of every line.
template <size_t N>
inline bool IsWord(const std::string& w, const char (&text)[N]) {
    return w.size() == N - 1 && std::memcmp(w.data(), text, N - 1) == 0;
}

inline bool IsCycleWord(const std::string& w) {
    return IsWord(w, "G81") || IsWord(w, "G82") || IsWord(w, "G83") || IsWord(w, "G85") || IsWord(w, "G89");
}

inline bool HoldsCycleWord(const std::string& line) {
    for (size_t p = FindWord(line, "G8"); p != npos; p = FindWord(line, "G8", p + 1))
        if (At(line, p + 2) >= '1' && At(line, p + 2) <= '9') return true;
    return false;
}

// What one step of a line's parse did.
enum class LineStep {
    NotHere,  // the line holds no word for this step: the next one looks
    Taken,    // a word was taken: the tail writes what the step put in `Out`
    Failed,   // the load must stop
    Ends,     // the call ends without the tail
};

// ---- the word steps (GcodeLineWords.cpp) ----

// T, F (`skipSpindle`: a repeated feed on a line that holds more leaves its
// S word alone), S, the M words with G61 and G64, and G10, G11 and G17..G19.
LineStep ToolStep(GcodeReaderState& st, std::string& line, const LineLetters& letters);
LineStep FeedStep(GcodeReaderState& st, std::string& line, const LineLetters& letters, bool& skipSpindle);
LineStep SpindleStep(GcodeReaderState& st, std::string& line, const LineLetters& letters);
bool MWord(GcodeReaderState& st, std::string& line, std::string& out, bool mayHoldM, bool mayHoldG6);
LineStep G1xStep(GcodeReaderState& st, std::string& line, const LineLetters& letters);

// ---- the moves (GcodeLineMoves.cpp) ----

void ChooseGWord(const std::string& line, bool withG92, std::string& word, size_t& pos);
void FlushFilteredMoves(GcodeReaderState& st, const std::string& line);
bool HoldsG53Move(const std::string& line, char fourth);
LineStep CycleStep(GcodeReaderState& st, std::string& line);
LineStep OffsetStep(GcodeReaderState& st, std::string& line, const LineLetters& letters, size_t gWordPos);
LineStep GWordStep(GcodeReaderState& st, std::string& line, std::string& word, std::string& emitted,
                   const LineLetters& letters);

}  // namespace tolvex::gcodeline
