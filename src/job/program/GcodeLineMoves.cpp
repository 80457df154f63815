#include <cmath>
#include <string>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "config/Glob.h"
#include "job/geometry/Geometry4.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeLineSteps.h"
#include "job/program/GcodeReaderState.h"
#include "job/program/GcodeWords.h"
#include "job/program/LoadedJob.h"
#include "job/program/NcNumbers.h"
#include "base/TextInPlace.h"

namespace tolvex::gcodeline {
namespace {

// The fourth axis turns in degrees: the program's unit does not scale it.
long double Coord(long double v) { return v * GcodeCfg.NasobitelSouradnic; }

// G52 and G53: all four axes into a zeroed target.
void TakeFourAxes(GcodeReaderState& st, std::string& line) {
    st.Target = AxisPos4{};
    const long double mul = LengthMul(st);
    long double v;
    if (TakeWordValue('X', line, v)) st.Target.X = v * mul;
    if (TakeWordValue('Y', line, v)) st.Target.Y = v * mul;
    if (TakeWordValue('Z', line, v)) st.Target.Z = v * mul;
    if (TakeWordValue('A', line, v)) st.Target.A = Coord(v);
}

void AppendFourAxes(std::string& out, const AxisPos4& p) {
    AppendWord(out, 'X', p.X);
    AppendWord(out, 'Y', p.Y);
    AppendWord(out, 'Z', p.Z);
    AppendWord(out, 'A', p.A);
}

// G0 and G1. False when the load must stop.
bool LinearMove(GcodeReaderState& st, std::string& line, const std::string& word, std::string& out,
                const LineLetters& letters) {
    const bool check = GcodeCfg.KontrolaPoVymene;
    // Mostly the move of the line before: compared in place, not copied.
    if (st.ModalWord.size() != word.size() || !SameText(st.ModalWord.data(), word.data(), word.size()))
        st.ModalWord = word;
    st.Target = st.ProgPos;
    long double v;
    bool has[4];
    long double* axes[4] = {&st.Target.X, &st.Target.Y, &st.Target.Z, &st.Target.A};
    const long double* prog[4] = {&st.ProgPos.X, &st.ProgPos.Y, &st.ProgPos.Z, &st.ProgPos.A};
    const char axisLetters[4] = {'X', 'Y', 'Z', st.FourthAxisLetter};
    const long double mul = LengthMul(st);
    const bool unscaled = !st.Incremental && mul == 1;
    // Where each coordinate of the target can be read again: the word of a
    // plain line where it was read when it went to its axis unchanged, the
    // last point for an axis without a word. The target itself was stored
    // only just now, and a value read back at once waits for its store.
    const long double* at[4] = {prog[0], prog[1], prog[2], prog[3]};
    // Such a word is written as its own text where that is the text of its
    // value: most words of a program, whose conversion back costs more than
    // the rest of their writing.
    std::string_view text[4];
    // Whether an axis moves far enough to be written, told while its new
    // value is at hand rather than loaded back from the target; an axis
    // without a word stays where it is.
    bool moves[4];
    for (int i = 0; i < 4; ++i) {
        const long double* read = nullptr;
        if (st.Words)
            read = st.Words->Take(axisLetters[i]);
        else if (MayHold(letters, axisLetters[i]) && TakeReaderWord(st, axisLetters[i], line, v))
            read = &v;
        has[i] = read != nullptr;
        moves[i] = false;
        if (has[i] && st.Words && i < 3 && unscaled) {
            // The word's value is the target: copied as its bytes, so that
            // the points copied from the target below read what is stored
            // rather than wait for an 80-bit store to reach memory.
            CopyValue(*axes[i], *read);
            moves[i] = std::fabs(*read - *prog[i]) > kSame;
            at[i] = read;
            text[i] = st.Words->WrittenNumber(axisLetters[i]);
        } else if (has[i]) {
            const long double value = i < 3 ? *read * mul : Coord(*read);
            const long double target = st.Incremental ? *prog[i] + value : value;
            *axes[i] = target;
            moves[i] = std::fabs(target - *prog[i]) > kSame;
            at[i] = axes[i];
        }
    }
    // A motion word alone only sets the mode. Written after a tool word it
    // would carry all four axes of a position the machine was never told:
    // a rapid to program zero.
    if (!has[0] && !has[1] && !has[2] && !has[3]) return true;
    // A program must select a tool before its first move.
    if (!st.ToolSeen && check) {
        st.FailCause = "a move before the first tool word";
        st.FailShown = Msg(459);
        return false;
    }
    if (st.ToolChangePending && check && !(has[0] && has[1] && has[2])) {
        std::string missing;
        for (int i = 0; i < 3; ++i)
            if (!has[i]) missing += std::string(missing.empty() ? "" : ", ") + axisLetters[i];
        const std::string tool = "T" + std::to_string(st.CurTool);
        st.FailCause = "the first move after the tool word " + tool + " lacks " + missing;
        st.FailShown = Msg(419) + " " + missing + " (" + tool + "); " + Msg(420);
        return false;
    }
    const bool feed = IsWord(word, "G1");
    if (feed && has[3]) LoadedJob.JobWithoutRotaryFeed = 0;

    if (feed && !st.ToolChangePending && WithinDistance3D(st.EmittedPos, *at[0], *at[1], *at[2], Glob.InputFiltr) &&
        std::fabs(st.Target.A - st.EmittedPos.A) <= 1.0L / Glob.StepsPerMmIp1[3]) {
        // Too short to write: the flush brings the machine here before the
        // next line that is not a G1.
        st.ProgPos = st.Target;
        return true;
    }
    const char written[4] = {'X', 'Y', 'Z', 'A'};
    WordText words[4];
    size_t count = 0;
    for (int i = 0; i < 4; ++i) {
        if (!st.ToolChangePending && !moves[i]) continue;
        words[count++] = {written[i], at[i], text[i]};
    }
    WriteWords(out, word, words, count);
    st.EmittedPos = st.ProgPos = st.Target;
    st.ToolChangePending = false;
    return true;
}

// G92: only the fourth axis may be redefined. False when the load must stop.
bool RedefineA(GcodeReaderState& st, std::string& line, std::string& out) {
    out = "G92";
    if (Holds(line, 'X') || Holds(line, 'Y') || Holds(line, 'Z')) {
        Log.AddSysLog("Err:G92 support only A axis", 6073);
        st.FailCause = "G92 with X, Y or Z";
        st.FailShown = Msg(381);
        return false;
    }
    long double v;
    if (TakeWordValue(st.FourthAxisLetter, line, v)) {
        const long double a = Coord(v);
        AppendWord(out, 'A', a);
        st.ProgPos.A = st.EmittedPos.A = st.Target.A = a;
        st.ToolChangePending = false;
    }
    return true;
}

// Runs the cycle expander the first "G8" names. False when the load must
// stop; `ran` tells whether a cycle was expanded.
bool CannedCycle(GcodeReaderState& st, std::string& line, bool& ran) {
    ran = false;
    const size_t p = FindWord(line, "G8");
    if (p == npos) return true;
    bool ok = true;
    switch (At(line, p + 2)) {
        case '1': ok = ExpandCycleG81(st, line); break;
        case '2': ok = ExpandCycleG82(st, line); break;
        case '3': ok = ExpandCycleG83(st, line); break;
        case '5': ok = ExpandCycleG85(st, line); break;
        case '9': ok = ExpandCycleG89(st, line); break;
        default: return true;
    }
    ran = true;
    return ok;
}

}  // namespace

// The G word of the line: G90..G92 or G0..G4 (in the forms G0k and Gk),
// the one standing first, with G4 and G3 preferred to G1 and G0. One walk
// from G to G notes where each form first stands; the choice is made from
// those places. FC16 has no G92.
void ChooseGWord(const std::string& line, bool withG92, std::string& word, size_t& pos) {
    word.clear();
    pos = npos;
    size_t first9 = npos;
    size_t longForm[5] = {npos, npos, npos, npos, npos};   // "G0k"
    size_t shortForm[5] = {npos, npos, npos, npos, npos};  // "Gk" and no digit after it
    const char* data = line.data();
    const size_t size = line.size();
    for (size_t at = 0; at + 2 <= size;) {
        const void* hit = std::memchr(data + at, 'G', size - at - 1);
        if (!hit) break;
        at = static_cast<size_t>(static_cast<const char*>(hit) - data);
        const char d = data[at + 1];
        const char next = At(line, at + 2);
        if (d == '9' && first9 == npos) first9 = at;
        if (d == '0' && next >= '0' && next <= '4' && longForm[next - '0'] == npos) longForm[next - '0'] = at;
        if (d >= '0' && d <= '4' && !IsDigit(next) && shortForm[d - '0'] == npos) shortForm[d - '0'] = at;
        ++at;
    }
    // G90.1 and G91.1 (arc centre modes) are other words than G90 and G91.
    const char last9 = withG92 ? '2' : '1';
    if (first9 != npos && At(line, first9 + 2) >= '0' && At(line, first9 + 2) <= last9 && At(line, first9 + 3) != '.') {
        word = line.substr(first9, 3);
        pos = first9;
    }
    for (int k = 4; k >= 0; --k) {
        const char digit = static_cast<char>('0' + k);
        if (longForm[k] < pos) {
            word = {'G', '0', digit};
            pos = longForm[k];
        }
        if (shortForm[k] < pos) {
            word = {'G', digit};
            pos = shortForm[k];
        }
        if (!word.empty()) break;
    }
}

// Filtered moves leave the machine short of the programmed point; every line
// that is not a further G1 first brings it there.
void FlushFilteredMoves(GcodeReaderState& st, const std::string& line) {
    // Mostly the machine is where the program is, the one point copied to
    // the other: told from their bytes, without loading six 80-bit values.
    if (SameValueBytes(st.EmittedPos.X, st.ProgPos.X) && SameValueBytes(st.EmittedPos.Y, st.ProgPos.Y) &&
        SameValueBytes(st.EmittedPos.Z, st.ProgPos.Z))
        return;
    if (st.EmittedPos.X == st.ProgPos.X && st.EmittedPos.Y == st.ProgPos.Y && st.EmittedPos.Z == st.ProgPos.Z) return;
    if (WithinDistance3D(st.EmittedPos, st.ProgPos, kSame)) return;
    if (HoldsGText(st, line, "G1") || HoldsGText(st, line, "G01")) return;
    const bool modalG1Line = IsWord(st.ModalWord, "G1") && (HoldsLetter(st, line, 'X') || HoldsLetter(st, line, 'Y') ||
                                                           HoldsLetter(st, line, 'Z'));
    // An arc starts from where the machine is, so it is flushed even when it
    // follows filtered G1 moves.
    const bool arc = HoldsGText(st, line, "G2") || HoldsGText(st, line, "G3") || HoldsGText(st, line, "G02") ||
                     HoldsGText(st, line, "G03");
    if (modalG1Line && !arc) return;
    std::string flush = "G1";
    AppendWord(flush, 'X', st.ProgPos.X);
    AppendWord(flush, 'Y', st.ProgPos.Y);
    AppendWord(flush, 'Z', st.ProgPos.Z);
    EmitLine(flush);
    st.EmittedPos = st.ProgPos;
}

// A G53 word on a line that names an axis.
bool HoldsG53Move(const std::string& line, char fourth) {
    bool g53 = false;
    for (size_t p = FindWord(line, "G53"); p != npos && !g53; p = FindWord(line, "G53", p + 1))
        g53 = !IsDigit(At(line, p + 3)) && At(line, p + 3) != '.';
    return g53 && (Holds(line, 'X') || Holds(line, 'Y') || Holds(line, 'Z') || Holds(line, 'A') || Holds(line, fourth));
}

// Only on a line without a chosen G word: a line of coordinates after a
// cycle repeats the cycle there, and a cycle word runs its expander.
LineStep CycleStep(GcodeReaderState& st, std::string& line) {
    if (IsCycleWord(st.ModalWord) && !HoldsCycleWord(line) &&
        (Holds(line, 'X') || Holds(line, 'Y') || Holds(line, 'Z') || Holds(line, 'A')))
        line.insert(0, st.ModalWord + " ");
    bool ran = false;
    if (!CannedCycle(st, line, ran)) return LineStep::Failed;
    return ran ? LineStep::Taken : LineStep::NotHere;
}

// G52 (local offset) and G53 (machine coordinates) standing before the
// chosen G word take the whole rest of the line. FC16 knows neither.
LineStep OffsetStep(GcodeReaderState& st, std::string& line, const LineLetters& letters, size_t gWordPos) {
    if (!MayHoldG(letters, 5) || st.Fc16 != nullptr) return LineStep::NotHere;
    const size_t g52 = FindWord(line, "G52");
    if (g52 != npos && g52 < gWordPos) {
        TakeFourAxes(st, line);
        st.Out = "G52";
        AppendFourAxes(st.Out, st.Target);
        line.clear();
        return LineStep::Taken;
    }
    const size_t g53 = FindWord(line, "G53");
    if (g53 == npos || g53 >= gWordPos) return LineStep::NotHere;
    TakeFourAxes(st, line);
    st.Out = "G53";
    AppendFourAxes(st.Out, st.Target);
    // Without an F word the line carries none: the executor takes the
    // F of a G53 line as the feed, which must then stay as it is.
    long double v = 0;
    if (TakeWordValue('F', line, v)) {
        const long double f = v * FeedMul(st);
        if (!st.LastFeedSet || v != st.LastFeed) {
            st.LastFeed = f;
            st.LastFeedSet = true;
        }
        AppendWord(st.Out, 'F', f);
    }
    line.clear();
    return LineStep::Taken;
}

// The chosen (or modal) G word and the words it carries; `word` is the
// caller's, which the step may change.
LineStep GWordStep(GcodeReaderState& st, std::string& line, std::string& word, std::string& emitted,
                   const LineLetters& letters) {
    if (word.empty() && (HoldsLetter(st, line, 'X') || HoldsLetter(st, line, 'Y') || HoldsLetter(st, line, 'Z') ||
                         HoldsLetter(st, line, st.FourthAxisLetter)))
        word = st.ModalWord;
    if (word.empty()) return st.PendingComment.empty() ? LineStep::Ends : LineStep::Taken;
    if (!IsWord(word, "G0") && word.size() > 1 && word[1] == '0') word.erase(1, 1);

    std::string& out = st.Out;
    if (IsWord(word, "G0") || IsWord(word, "G1"))
        return LinearMove(st, line, word, out, letters) ? LineStep::Taken : LineStep::Failed;
    if (IsWord(word, "G2") || IsWord(word, "G3")) {
        switch (ParseArcWords(st, line, word)) {
            case ArcLine::Failed: return LineStep::Failed;
            case ArcLine::FullCircle: emitted = word; return LineStep::Ends;
            case ArcLine::Written: return LineStep::Taken;
        }
    }
    if (IsWord(word, "G90") || IsWord(word, "G91")) {
        out = word;
        st.Incremental = IsWord(word, "G91");
    } else if (IsWord(word, "G92")) {
        if (!RedefineA(st, line, out)) return LineStep::Failed;
    } else if (IsWord(word, "G4")) {
        // The dwell's time comes as X, or as P the way most programs
        // write it; both carry the unit the dwell multiplier converts to
        // seconds, as the drilling cycles' P does. With both, P stays on
        // the ignored list.
        out = word;
        long double v = 0;
        if (TakeReaderWord(st, 'X', line, v) || TakeReaderWord(st, 'P', line, v))
            AppendWord(out, 'X', v * GcodeCfg.NasobitelProdlev);
    }
    return LineStep::Taken;
}

}  // namespace tolvex::gcodeline
