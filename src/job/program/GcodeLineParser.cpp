#include <cstring>
#include <string>
#include <string_view>

#include "base/MsgTable.h"
#include "job/geometry/Geometry4.h"
#include "job/program/GcodeLineSteps.h"
#include "job/program/GcodeReaderState.h"
#include "job/program/GcodeWords.h"
#include "job/program/NcNumbers.h"
#include "job/program/Fc16Words.h"
#include "job/program/GcodeCfg.h"

namespace tolvex {
namespace gcodeline {
namespace {

// The bit of each letter A..Z, none for any other character.
struct LetterBits {
    uint32_t bit[256];
    constexpr LetterBits() : bit() {
        for (int c = 'A'; c <= 'Z'; ++c) bit[c] = 1u << (c - 'A');
    }
};
constexpr LetterBits kLetterBits;

}  // namespace

LineLetters LetterMask(const std::string& line) {
    LineLetters m;
    const size_t n = line.size();
    const char* s = line.data();
    // Eight characters at a time, each one's bit from the table.
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, s + i, sizeof w);
        for (int b = 0; b < 64; b += 8) m.letters |= kLetterBits.bit[(w >> b) & 0xff];
    }
    for (; i < n; ++i) m.letters |= kLetterBits.bit[static_cast<unsigned char>(s[i])];
    // The digits after a G from G to G: a line holds few.
    if (MayHold(m, 'G')) {
        const char* const end = s + n;
        for (const char* g = s; (g = static_cast<const char*>(std::memchr(g, 'G', static_cast<size_t>(end - g)))); ++g)
            if (g + 1 < end && IsDigit(g[1])) m.gDigits |= 1u << (g[1] - '0');
    }
    return m;
}
}  // namespace gcodeline

using namespace gcodeline;

namespace {

// ParseGcodeLine with the line's letters found.
void ParseLine(std::string& line, bool& failed, std::string& emitted, GcodeReaderState& st, const LineLetters& letters);

// The tail: the written line goes into the program with the pending comment
// (a bare "G1" is not written but still returned, so the caller goes on),
// and the line's N word is dropped.
void LineTail(GcodeReaderState& st, std::string& line, const LineLetters& letters, std::string& emitted) {
    std::string& out = st.Out;
    if ((!out.empty() || !st.PendingComment.empty()) && !IsWord(out, "G1")) {
        if (!st.PendingComment.empty()) {
            out += st.PendingComment;
            st.PendingComment.clear();
        }
        EmitLine(out);
    }
    if (MayHold(letters, 'N')) {
        long double v = 0;
        TakeReaderWord(st, 'N', line, v);
    }
    // The line is handed over rather than copied: the next call starts the
    // state's line afresh.
    emitted.swap(out);
}

// Whether every word of a line of plain words is one the steps take whole
// and nothing else of the line: a feed, and a move (G0 to G3, also in the
// long forms, or the modal move) with its axes and, for an arc, the centre
// words of its plane. Most lines of a program are such lines; any other
// goes through its text.
bool PlainLineSteps(const PlainWords& words, const GcodeReaderState& st) {
    const uint32_t axes = PlainWords::Bit('X') | PlainWords::Bit('Y') | PlainWords::Bit('Z') |
                          PlainWords::Bit(st.FourthAxisLetter);
    uint32_t allowed = PlainWords::Bit('G') | PlainWords::Bit('F') | axes;
    bool arc = false;
    if (words.Holds('G')) {
        std::string_view number = words.Text('G').substr(1);
        if (number.size() == 2 && number[0] == '0') number.remove_prefix(1);
        if (number.size() != 1 || number[0] < '0' || number[0] > '3') return false;
        arc = number[0] >= '2';
    } else if ((words.Letters() & axes) != 0) {
        if (IsWord(st.ModalWord, "G2") || IsWord(st.ModalWord, "G3"))
            arc = true;
        else if (!IsWord(st.ModalWord, "G0") && !IsWord(st.ModalWord, "G1"))
            return false;
    }
    if (arc) {
        switch (ActivePlane) {
            case 1: allowed |= PlainWords::Bit('I') | PlainWords::Bit('J'); break;
            case 2: allowed |= PlainWords::Bit('I') | PlainWords::Bit('K'); break;
            case 3: allowed |= PlainWords::Bit('J') | PlainWords::Bit('K'); break;
            default: break;
        }
    }
    return (words.Letters() & ~allowed) == 0;
}

// ParseRawLine of a line PlainLineSteps takes: the same calls, whose steps
// take the words read once instead of finding each in the text and cutting
// it out. The text is cut once, at the end.
bool ParsePlainLine(std::string& line, PlainWords& words, GcodeReaderState& st) {
    st.Words = &words;
    bool ok = true;
    for (;;) {
        const uint32_t before = words.Letters();
        bool failed = false;
        ParseLine(line, failed, st.Emitted, st, LineLetters{words.Letters(), 0});
        if (failed) {
            ok = false;
            break;
        }
        if (words.Letters() == 0 || st.Emitted.empty() || words.Letters() == before) break;
    }
    st.Words = nullptr;
    // A line whose every word was taken leaves nothing to look at again.
    if (words.Letters() == 0)
        line.clear();
    else
        words.CutTaken(line);
    return ok;
}

}  // namespace

long double LengthMul(const GcodeReaderState& st) { return GcodeCfg.NasobitelSouradnic * st.UnitScale; }
long double FeedMul(const GcodeReaderState& st) { return GcodeCfg.NasobitelRychlosti * st.UnitScale; }

bool ParseRawLine(std::string& line, GcodeReaderState& st) {
    if (st.Fc16 == nullptr) {
        PlainWords words;
        if (words.Read(line) && !words.LongRun() && PlainLineSteps(words, st)) return ParsePlainLine(line, words, st);
    }
    // A number that does not read ("Xnan", "Xinf", a run of hundreds of
    // digits) would be dropped with its letter, or read as a position
    // beyond any machine, and one with an exponent ("X1e400") as its head
    // alone: the load stops and names it. A printer's extruder word may
    // follow a number directly.
    if (std::string_view word;
        st.Fc16 == nullptr && FindUnreadableNumber(line, word, st.FourthAxisLetter == 'E')) {
        const int why = UnreadableNumberMessage(word);
        const char* cause = why == 546   ? "a number too small for its field"
                            : why == 547 ? "a number too large for its field"
                            : why == 545 ? "a number with an exponent, which G-code does not write"
                                         : "a number that does not read";
        st.FailCause = cause + (": " + std::string(word.substr(0, 40)));
        st.FailShown = Msg(why) + " " + std::string(word.substr(0, 40));
        return false;
    }
    // The first call takes the line as it stands here, and the letters
    // found for it tell which searches can be left out.
    const LineLetters letters = LetterMask(line);
    // A move in machine coordinates is not one this program can run: the
    // executor would leave the axes where they are and the next rapid would
    // travel at the depth the move was to leave.
    if (st.Fc16 == nullptr && MayHoldG(letters, 5) && HoldsG53Move(line, st.FourthAxisLetter)) {
        st.FailCause = "G53 (a move in machine coordinates) is not supported";
        st.FailShown = Msg(461);
        return false;
    }
    for (bool first = true;; first = false) {
        const size_t before = line.size();
        bool failed = false;
        ParseLine(line, failed, st.Emitted, st, first ? letters : LetterMask(line));
        if (failed) return false;
        if (OnlyBlanks(line) || st.Emitted.empty()) return true;
        // A call that wrote without taking anything would repeat forever.
        if (line.size() >= before) return true;
    }
}

bool TakeReaderWord(GcodeReaderState& st, char letter, std::string& line, long double& value) {
    if (st.Words) return st.Words->Take(letter, value);
    return st.Fc16 ? st.Fc16->Take(letter, line, value) : TakeWordValue(letter, line, value);
}

void InitReaderState(GcodeReaderState& st, const AxisPos4& start, char fourthAxisLetter) {
    const long double lastZTravel = st.LastZTravel;
    st = GcodeReaderState{};
    st.LastZTravel = lastZTravel;
    st.ProgPos = st.EmittedPos = st.Target = st.ArcEnd = start;
    st.FourthAxisLetter = fourthAxisLetter;
}

void ParseGcodeLine(std::string& line, bool& failed, std::string& emitted, GcodeReaderState& st) {
    ParseLine(line, failed, emitted, st, LetterMask(line));
}

namespace {

void ParseLine(std::string& line, bool& failed, std::string& emitted, GcodeReaderState& st,
               const LineLetters& letters) {
    failed = false;
    emitted.clear();
    st.Out.clear();
    FlushFilteredMoves(st, line);

    // The first step that finds its word in the line ends the call.
    LineStep step = ToolStep(st, line, letters);
    bool skipSpindle = false;
    if (step == LineStep::NotHere) step = FeedStep(st, line, letters, skipSpindle);
    if (step == LineStep::NotHere && !skipSpindle) step = SpindleStep(st, line, letters);
    if (step == LineStep::NotHere && (MayHold(letters, 'M') || MayHoldG(letters, 6)) &&
        MWord(st, line, st.Out, MayHold(letters, 'M'), MayHoldG(letters, 6)))
        step = LineStep::Taken;
    if (step == LineStep::NotHere) step = G1xStep(st, line, letters);
    if (step == LineStep::NotHere) {
        std::string word;
        size_t pos = npos;
        // A plain line's one G word is a move's (PlainLineSteps); it neither
        // holds nor repeats a cycle, and it holds no G5x.
        if (st.Words)
            word.assign(st.Words->Text('G'));
        else
            ChooseGWord(line, st.Fc16 == nullptr, word, pos);
        if (word.empty() && !st.Words) step = CycleStep(st, line);
        if (step == LineStep::NotHere && !st.Words) step = OffsetStep(st, line, letters, pos);
        if (step == LineStep::NotHere) {
            long double unused;
            if (st.Words)
                st.Words->Take('G', unused);
            else if (!word.empty())
                line.erase(pos, word.size());
            step = GWordStep(st, line, word, emitted, letters);
        }
    }
    if (step == LineStep::Failed) failed = true;
    if (step == LineStep::Taken) LineTail(st, line, letters, emitted);
}

}  // namespace

}  // namespace tolvex
