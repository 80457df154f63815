#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "config/Glob.h"
#include "job/readers/Fc16Words.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeReaderState.h"
#include "job/program/GcodeWords.h"
#include "job/geometry/Geometry4.h"
#include "job/program/NcNumbers.h"
#include "job/program/NcProgram.h"
#include "base/MsgTable.h"
#include "base/TextInPlace.h"
#include "tools/ToolQueries.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

constexpr size_t npos = std::string::npos;
constexpr long double kSame = 0.000001L;

// Position of `text` (a short word such as "G1") in the line. Lines hold
// few G letters, so the search goes from G to G.
template <size_t N>
size_t FindWord(const std::string& line, const char (&text)[N], size_t from = 0) {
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
bool Holds(const std::string& line, const char (&text)[N]) {
    return FindWord(line, text) != npos;
}
bool Holds(const std::string& line, char c) { return std::memchr(line.data(), c, line.size()) != nullptr; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char At(const std::string& line, size_t i) { return i < line.size() ? line[i] : '\0'; }

bool OnlyBlanks(const std::string& line) { return line.find_first_not_of(' ') == npos; }

// The same asked of the words not yet taken, while a line of plain words
// is read from its words (st.Words), whose text still holds the words taken.
bool HoldsLetter(const GcodeReaderState& st, const std::string& line, char c) {
    return st.Words ? st.Words->Holds(c) : Holds(line, c);
}
// `text` begins with G: in a plain line a G stands only at the head of the G word.
template <size_t N>
bool HoldsGText(const GcodeReaderState& st, const std::string& line, const char (&text)[N]) {
    static_assert(N > 1);
    return st.Words ? st.Words->Text('G').starts_with(text) : Holds(line, text);
}
bool RestBlank(const GcodeReaderState& st, const std::string& line) {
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
bool MayHold(const LineLetters& m, char c) { return c < 'A' || c > 'Z' || (m.letters & (1u << (c - 'A'))) != 0; }

// The bit of each letter A..Z, none for any other character.
struct LetterBits {
    uint32_t bit[256];
    constexpr LetterBits() : bit() {
        for (int c = 'A'; c <= 'Z'; ++c) bit[c] = 1u << (c - 'A');
    }
};
constexpr LetterBits kLetterBits;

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
bool MayHoldG(const LineLetters& m, int digit) { return (m.gDigits & (1u << digit)) != 0; }

// ParseGcodeLine with the line's letters found.
void ParseLine(std::string& line, bool& failed, std::string& emitted, GcodeReaderState& st, const LineLetters& letters);

// A word compared in place: a comparison with a C string would measure it
// and call the library for every word of every line.
template <size_t N>
bool IsWord(const std::string& w, const char (&text)[N]) {
    return w.size() == N - 1 && std::memcmp(w.data(), text, N - 1) == 0;
}

bool IsCycleWord(const std::string& w) {
    return IsWord(w, "G81") || IsWord(w, "G82") || IsWord(w, "G83") || IsWord(w, "G85") || IsWord(w, "G89");
}

bool HoldsCycleWord(const std::string& line) {
    for (size_t p = FindWord(line, "G8"); p != npos; p = FindWord(line, "G8", p + 1))
        if (At(line, p + 2) >= '1' && At(line, p + 2) <= '9') return true;
    return false;
}

// Delphi's Round: halves to even; out-of-range values saturate.
int RoundToInt(long double v) {
    if (!(v == v)) return 0;
    const long double r = std::nearbyint(v);
    if (r > 2147483647.0L) return 2147483647;
    if (r < -2147483648.0L) return -2147483647 - 1;
    return static_cast<int>(r);
}

void ShowError(const std::string& text) { ShowMsg(text, MkError, MbOk); }

// The T word: job-tool list, the checks, the tool line. False when the load
// must stop. FC16 programs keep no job-tool list, know no manual tools, and
// stop at a tool missing from the magazine.
bool ToolWord(GcodeReaderState& st, long double value, std::string& out) {
    const bool fc16 = st.Fc16 != nullptr;
    const bool automatic = Glob.RVymenaNastroje.AutomatickaVymena;
    const int n = RoundToInt(value);
    const std::string num = std::to_string(n);
    // The job-tool list has room for 64 entries: each tool is listed once.
    if (!fc16 && n >= 0 && n < 256 && !st.JobToolListed[n] && st.JobToolCount < 64) {
        st.JobToolListed[n] = true;
        ++st.JobToolCount;
        Tools().AddJobTool(n, st.PendingComment);
    }
    // A refused tool is told once, by the message of the stopped load.
    if (automatic) {
        if (!Tools().IsToolInMagazine(n) && (fc16 || !Tools().IsManualTool(n))) {
            Log.AddSysLog("Err:T" + num + " not in tool mag", 6002);
            if (fc16) {
                st.FailCause = "tool T" + num + " not in the magazine";
                st.FailShown = Msg(24) + num + " " + Msg(112);
                return false;
            }
            ShowError(Msg(24) + num + " " + Msg(112));
        }
    } else if (n > 64 || n < 1) {
        Log.AddSysLog((fc16 ? "Err:MaxToolNum exceeded " : "Err:Max Tool Num exceeded ") + num, 6006);
        st.FailCause = "tool T" + num + " out of range 1-64";
        st.FailShown = Msg(24) + num + Msg(25);
        return false;
    }
    if (!(fc16 && automatic) && Glob.ReferenceToolNum > 0 && Glob.ReferenceToolNum == n &&
        Glob.ReferenceToolIsProbe) {
        Log.AddSysLog("Err:Tool T" + num + " is probe", 6007);
        st.FailCause = "tool T" + num + " is the probe";
        st.FailShown = Msg(24) + num + " " + Msg(124);
        return false;
    }
    st.ToolChangePending = true;
    st.ToolSeen = true;
    st.CurTool = static_cast<uint8_t>(n);
    out = "T" + num;
    return true;
}

// M words, G61 and G64. True when a word was taken (or the program ended).
// FC16 knows neither the configured laser and air-blow words nor M2.
bool MWord(GcodeReaderState& st, std::string& line, std::string& out, bool mayHoldM, bool mayHoldG6) {
    const bool fc16 = st.Fc16 != nullptr;
    // M03 is read as M3: the digit moves into the zero's place.
    for (size_t p = mayHoldM ? FindWord(line, "M0") : npos; p != npos; p = FindWord(line, "M0", p + 1)) {
        if (IsNumberChar(At(line, p + 2))) {
            line[p + 1] = line[p + 2];
            line[p + 2] = ' ';
            break;
        }
    }
    std::string word;
    bool programEnd = false;
    const size_t m = mayHoldM ? line.find('M') : npos;
    if (m != npos) {
        const char c1 = At(line, m + 1);
        const char c2 = At(line, m + 2);
        if (IsNumberChar(c2)) {
            const std::string three = line.substr(m, 3);
            if (three == "M10" || three == "M11" || (c1 == '9' && IsDigit(c2))) {
                word = three;
            } else if (three == "M30") {
                programEnd = true;
            } else if (!fc16) {
                for (const std::string* w : {&GcodeCfg.LaserOn, &GcodeCfg.LaserOff, &GcodeCfg.OfukOn, &GcodeCfg.OfukOff}) {
                    if (three == *w) {
                        word = *w;
                        break;
                    }
                }
            }
        } else if (c1 == '2' && !fc16) {
            programEnd = true;
        } else if (c1 == '0' || c1 == '1' || (c1 >= '3' && c1 <= '9')) {
            word = std::string("M") + c1;
        }
    }
    const bool mTaken = programEnd || !word.empty();
    const size_t g6 = mayHoldG6 ? FindWord(line, "G6") : npos;
    if (g6 != npos && (At(line, g6 + 2) == '1' || At(line, g6 + 2) == '4') && (!mTaken || g6 < m)) {
        out = line.substr(g6, 3);
        line.erase(g6, 3);
        return true;
    }
    if (programEnd) {
        // Whatever the line holds after the end is lost with it.
        st.ProgramEnded = true;
        line.clear();
        return true;
    }
    if (word.empty()) return false;
    out = word;
    line.erase(m, word.size());
    return true;
}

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

// A G53 word on a line that names an axis.
bool HoldsG53Move(const std::string& line, char fourth) {
    bool g53 = false;
    for (size_t p = FindWord(line, "G53"); p != npos && !g53; p = FindWord(line, "G53", p + 1))
        g53 = !IsDigit(At(line, p + 3)) && At(line, p + 3) != '.';
    return g53 && (Holds(line, 'X') || Holds(line, 'Y') || Holds(line, 'Z') || Holds(line, 'A') || Holds(line, fourth));
}

// What one step of a line's parse did.
enum class LineStep {
    NotHere,  // the line holds no word for this step: the next one looks
    Taken,    // a word was taken: the tail writes what the step put in `Out`
    Failed,   // the load must stop
    Ends,     // the call ends without the tail
};

// The value a step takes is set up only where the line may hold its word:
// storing an 80-bit zero costs more than the rest of a step that finds none.
LineStep ToolStep(GcodeReaderState& st, std::string& line, const LineLetters& letters) {
    if (!MayHold(letters, 'T')) return LineStep::NotHere;
    long double v = 0;
    if (!TakeReaderWord(st, 'T', line, v)) return LineStep::NotHere;
    return ToolWord(st, v, st.Out) ? LineStep::Taken : LineStep::Failed;
}

// A feed equal to the last one is dropped; when the line holds more, this
// call then leaves its S word alone (skipSpindle).
LineStep FeedStep(GcodeReaderState& st, std::string& line, const LineLetters& letters, bool& skipSpindle) {
    if (!MayHold(letters, 'F')) return LineStep::NotHere;
    long double v = 0;
    if (!TakeReaderWord(st, 'F', line, v)) return LineStep::NotHere;
    // Inch feeds are compared and remembered in millimetres per minute.
    v *= st.UnitScale;
    if (st.LastFeedSet && v == st.LastFeed) {
        if (RestBlank(st, line)) return LineStep::Taken;
        skipSpindle = true;
        return LineStep::NotHere;
    }
    // FC16 always applies the tool's override and remembers the feed as read.
    const bool fc16 = st.Fc16 != nullptr;
    const long double ovr = Tools().ToolsFeedOvr(st.CurTool) / 100.0L;
    long double f = v * GcodeCfg.NasobitelRychlosti;
    if (Glob.RVymenaNastroje.AutomatickaVymena || fc16) f *= ovr;
    st.Out.assign(1, 'F');
    AppendTrimNumber(st.Out, f);
    st.LastFeed = fc16 ? v : v * ovr;
    st.LastFeedSet = true;
    return LineStep::Taken;
}

LineStep SpindleStep(GcodeReaderState& st, std::string& line, const LineLetters& letters) {
    if (!MayHold(letters, 'S')) return LineStep::NotHere;
    long double v = 0;
    if (!TakeReaderWord(st, 'S', line, v)) return LineStep::NotHere;
    long double s = v * GcodeCfg.NasobitelOtacek;
    if (Glob.RVymenaNastroje.AutomatickaVymena || st.Fc16 != nullptr) s *= Tools().ToolsSpinOvr(st.CurTool) / 100.0L;
    st.Out.assign(1, 'S');
    AppendTrimNumber(st.Out, s);
    return LineStep::Taken;
}

// G10 and G11 (retraction, not in FC16) and the plane words G17..G19: the
// first "G1" of the line decides.
LineStep G1xStep(GcodeReaderState& st, std::string& line, const LineLetters& letters) {
    const size_t g1 = MayHoldG(letters, 1) ? FindWord(line, "G1") : npos;
    const char next = g1 == npos ? '\0' : At(line, g1 + 2);
    if ((next == '0' || next == '1') && st.Fc16 == nullptr) {
        st.Out = next == '0' ? "G10" : "G11";
        st.PendingComment = next == '0' ? " ;retrakce" : " ;deretrakce";
        line.erase(g1, 3);
        return LineStep::Taken;
    }
    if (next == '7' || next == '8' || next == '9') {
        line.erase(g1, 3);
        ActivePlane = static_cast<uint8_t>(next - '6');
        st.Out = std::string("G1") + next;
        return LineStep::Taken;
    }
    return LineStep::NotHere;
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

namespace {

EmittedLineWatcher* lineWatcher = nullptr;

// The axis and centre words AppendWord wrote one after the other into a
// line, with the values their texts read as, so that the line need not be
// read back for them. They hold for a written line only if it is, up to
// their end, the very text they were written into: the line as it stood
// then is kept to compare.
class WrittenWords {
public:
    void Append(std::string& out, char letter, const long double& value) {
        const size_t start = out.size();
        Begin(out, start);
        long double unused;
        const int k = Taking(letter);
        if (!AppendNumberWord(out, letter, value, k >= 0 ? known_.words.value[k] : unused)) intact_ = false;
        const size_t added = out.size() - start;
        if (length_ + added > sizeof text_) intact_ = false;
        if (intact_) CopyText(text_ + length_, out.data() + start, added);
        Noted(letter, k, std::string_view(out).substr(start));
    }
    // A number whose text is at hand: one append, no conversion. The word
    // is put together where the line's copy is kept, and the line takes it
    // from there.
    void AppendText(std::string& out, char letter, const long double& value, std::string_view number) {
        Begin(out, out.size());
        char spare[2 + kMaxWordNumber];
        if (length_ + WordLength(number) > sizeof text_) intact_ = false;
        char* word = intact_ ? text_ + length_ : spare;
        out.append(word, Put(word, {letter, &value, number}));
    }

    // AppendWordText of each word after `out = head`, the line put together
    // once where its copy is kept: the line takes it whole, in one call
    // instead of one for each word.
    void WriteTexts(std::string& out, std::string_view head, const WordText* words, size_t count) {
        size_t length = head.size();
        for (size_t i = 0; i < count; ++i) length += WordLength(words[i].number);
        bool blocked, holdsT, holdsG64;
        LookAtHead(head, blocked, holdsT, holdsG64);
        if (blocked || length > sizeof text_) {
            out = head;
            for (size_t i = 0; i < count; ++i) AppendText(out, words[i].letter, *words[i].value, words[i].number);
            return;
        }
        line_ = &out;
        intact_ = true;
        known_.holdsT = holdsT;
        known_.holdsG64 = holdsG64;
        for (bool& p : known_.words.present) p = false;
        CopyText(text_, head.data(), head.size());
        length_ = head.size();
        for (size_t i = 0; i < count; ++i) Put(text_ + length_, words[i]);
        out.assign(text_, length_);
    }

    // What is known of a line about to be written, when its words are.
    const NcLineKnown* For(const std::string& text) {
        if (&text != line_ || !intact_ || text.size() < length_ || !SameText(text.data(), text_, length_))
            return nullptr;
        // Nothing but blanks may follow them before the comment.
        size_t i = length_;
        for (; i < text.size() && text[i] != ';' && text[i] != '('; ++i)
            if (text[i] != ' ') return nullptr;
        known_.codeEnd = i;
        return &known_;
    }

private:
    // The longest number AppendTrimNumber writes below a million: a sign,
    // six digits, the point and twelve decimals.
    static constexpr size_t kMaxWordNumber = 20;

    // The first word appended to a line since it was last written starts
    // what is known of it.
    void Begin(std::string& out, size_t start) {
        if (&out == line_ && start == length_) return;
        line_ = &out;
        length_ = start;
        bool blocked;
        LookAtHead(std::string_view(out).substr(0, start), blocked, known_.holdsT, known_.holdsG64);
        intact_ = start <= sizeof text_ && !blocked;
        if (intact_) CopyText(text_, out.data(), start);
        for (bool& p : known_.words.present) p = false;
    }
    // What " <letter><number>" takes, the number cut to kMaxWordNumber.
    static size_t WordLength(std::string_view number) { return std::min(number.size(), kMaxWordNumber) + 2; }
    // Writes the word with its number's text at `word` and notes it; its
    // length.
    size_t Put(char* word, const WordText& w) {
        const int k = Taking(w.letter);
        if (k >= 0) CopyValue(known_.words.value[k], *w.value);
        const size_t n = WordLength(w.number);
        word[0] = ' ';
        word[1] = w.letter;
        CopyText(word + 2, w.number.data(), n - 2);
        Noted(w.letter, k, std::string_view(word, n));
        return n;
    }
    // The axis index of a word about to be appended when it is the first
    // of its axis, whose value then goes straight into what is known of
    // the line; -1 otherwise.
    int Taking(char letter) const {
        const int k = AxisIndex(letter);
        return k >= 0 && !known_.words.present[k] ? k : -1;
    }
    // Notes a word appended, `word` as it was written.
    void Noted(char letter, int k, std::string_view word) {
        if (k >= 0) known_.words.present[k] = true;
        if (letter == 'T') known_.holdsT = true;
        // No writer words its lines with G, but such a word is told all the same.
        if (letter == 'G' && word.find("G64") != std::string_view::npos) known_.holdsG64 = true;
        length_ += word.size();
    }

    static int AxisIndex(char c) {
        switch (c) {
            case 'X': return 0;
            case 'Y': return 1;
            case 'Z': return 2;
            case 'A': return 3;
            case 'I': return 4;
            case 'J': return 5;
            case 'K': return 6;
            default: return -1;
        }
    }
    // What stands before the words must hold no word they could shadow and
    // no comment (else `blocked`); whether it holds a T and "G64" is told
    // in the same walk.
    static void LookAtHead(std::string_view s, bool& blocked, bool& holdsT, bool& holdsG64) {
        blocked = holdsT = holdsG64 = false;
        const size_t end = s.size();
        for (size_t i = 0; i < end; ++i) {
            const char c = s[i];
            if (AxisIndex(c) >= 0 || c == ';' || c == '(') blocked = true;
            if (c == 'T') holdsT = true;
            if (c == 'G' && i + 2 < end && s[i + 1] == '6' && s[i + 2] == '4') holdsG64 = true;
        }
    }

    const std::string* line_ = nullptr;
    // The line up to the end of the words, as it was written.
    char text_[NcLineMaxLength + 1];
    size_t length_ = 0;
    NcLineKnown known_;
    bool intact_ = false;
};
WrittenWords writtenWords;

}  // namespace

void EmitLine(const std::string& text) {
    const std::string_view held = NcLineList.Append(text);
    if (lineWatcher) lineWatcher->Line(held, text.size() <= NcLineMaxLength ? writtenWords.For(text) : nullptr);
}

EmittedLineWatch::EmittedLineWatch(EmittedLineWatcher& watcher) : previous_(lineWatcher) { lineWatcher = &watcher; }
EmittedLineWatch::~EmittedLineWatch() { lineWatcher = previous_; }

long double LengthMul(const GcodeReaderState& st) { return GcodeCfg.NasobitelSouradnic * st.UnitScale; }
long double FeedMul(const GcodeReaderState& st) { return GcodeCfg.NasobitelRychlosti * st.UnitScale; }

bool ParseRawLine(std::string& line, GcodeReaderState& st) {
    if (st.Fc16 == nullptr) {
        PlainWords words;
        if (words.Read(line) && !words.LongRun() && PlainLineSteps(words, st)) return ParsePlainLine(line, words, st);
    }
    // A number that does not read ("Xnan", "Xinf", a run of hundreds of
    // digits) would be dropped with its letter, or read as a position
    // beyond any machine: the load stops and names it.
    if (std::string_view word; st.Fc16 == nullptr && FindUnreadableNumber(line, word)) {
        st.FailCause = "a number that does not read: " + std::string(word.substr(0, 40));
        st.FailShown = Msg(421) + " " + std::string(word.substr(0, 40));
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

void AppendWord(std::string& out, char letter, const long double& value) { writtenWords.Append(out, letter, value); }

void AppendWordText(std::string& out, char letter, const long double& value, std::string_view number) {
    writtenWords.AppendText(out, letter, value, number);
}

void WriteWordTexts(std::string& out, std::string_view head, const WordText* words, size_t count) {
    writtenWords.WriteTexts(out, head, words, count);
}

void WriteWords(std::string& out, std::string_view head, const WordText* words, size_t count) {
    bool allAsRead = count > 0;
    for (size_t i = 0; i < count; ++i)
        if (words[i].number.empty()) allAsRead = false;
    if (allAsRead) {
        WriteWordTexts(out, head, words, count);
        return;
    }
    out = head;
    for (size_t i = 0; i < count; ++i) {
        if (words[i].number.empty())
            AppendWord(out, words[i].letter, *words[i].value);
        else
            AppendWordText(out, words[i].letter, *words[i].value, words[i].number);
    }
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
