#include "job/program/GcodeReader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "dialogs/IgnoredLines.h"
#include "dialogs/LoadMessage.h"
#include "base/FileLineCount.h"
#include "base/FileNames.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "config/CoordConversions.h"
#include "config/Glob.h"
#include "job/program/CornerSmoothing.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeReaderState.h"
#include "job/geometry/Geometry4.h"
#include "job/program/LoadedProgramView.h"
#include "job/program/NcLineClass.h"
#include "job/program/ProgramExtents.h"
#include "job/program/NcPreview.h"
#include "job/program/NcLines.h"
#include "job/program/NcProgram.h"
#include "base/MsgTable.h"
#include "platform/LineReader.h"
#include "platform/FileOps.h"
#include "base/TextHelpers.h"
#include "base/TextInPlace.h"
#include "tools/ToolQueries.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

// The absolute Z travel of the last move or plunge carries over from one
// load to the next.
long double lastZTravel = 0;

// A code part longer than this keeps its comment: the copy that would cut it
// takes at most 200 characters.
constexpr size_t kMaxCodeCopy = 200;

bool HasNonBlank(const std::string& s) { return s.find_first_not_of(' ') != std::string::npos; }

// The unit word a raw line holds.
enum class UnitWord { None, Inch, Metric };

// What stands after the ")" that closes a comment: the dialect reads a
// comment to the end of the line, so these words are not read. Further
// bracketed comments are no words. A line's worth of them tells enough.
std::string WordsAfterComment(std::string_view comment) {
    std::string words;
    int depth = 0;
    bool closed = false;
    for (char c : comment) {
        if (c == '(') {
            ++depth;
        } else if (c == ')' && depth > 0) {
            --depth;
            closed = true;
        } else if (depth == 0 && closed && words.size() < NcLineMaxLength) {
            words += c;
        }
    }
    return Trim(words);
}

// Upper-cases a line that holds neither ';' nor '(', many characters at a
// time as UpperCaseInPlace does. False when it holds one of them: the
// characters before the first are upper-cased then, the rest is as it was.
// `holdsG23` tells whether a G followed by a 2 or a 3 stands in the line,
// as the unit and skip words have it: most lines hold none, and the walk
// from G to G that looks at each of them is then left out.
bool UpperCaseUncommented(std::string& text, bool& holdsG23) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kLow7 = 0x7f * kOnes;
    constexpr uint64_t kTop = 0x80 * kOnes;
    char* p = text.data();
    const size_t n = text.size();
    const auto g23At = [&](size_t g) { return g + 1 < n && (p[g + 1] == '2' || p[g + 1] == '3'); };
    holdsG23 = false;
    const auto load8 = [&](size_t at) {
        uint64_t w;
        std::memcpy(&w, p + at, 8);
        return w;
    };
    // The eight characters `w` from `at`; false, and they are left as they
    // were, when one of them is ';' or '('.
    const auto eight = [&](size_t at, uint64_t w) {
        // A byte equal to ';' or '(' leaves a zero byte in w ^ that byte.
        const uint64_t semi = w ^ (';' * kOnes);
        const uint64_t paren = w ^ ('(' * kOnes);
        if ((((semi - kOnes) & ~semi) | ((paren - kOnes) & ~paren)) & kTop) return false;
        w = UpperCaseEight(w);
        std::memcpy(p + at, &w, 8);
        // The top bit of exactly each byte that is a G; the digit after it
        // may stand in the next eight, so it is looked at in the text.
        const uint64_t g = w ^ ('G' * kOnes);
        for (uint64_t bits = ~(((g & kLow7) + kLow7) | g | kLow7); bits != 0; bits &= bits - 1)
            if (g23At(at + static_cast<size_t>(std::countr_zero(bits) / 8))) holdsG23 = true;
        return true;
    };
    size_t i = 0;
#if defined(__SSE2__)
    // Sixteen at a time where the processor has it: a line of a program
    // then takes one or two steps. Each piece is loaded before the one
    // before it is stored, the last sixteen (which overlap those) before
    // any: a load over a store only just made would wait for the store.
    const auto load = [&](size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)); };
    const auto sixteen = [&](size_t at, __m128i w) {
        const __m128i stop = _mm_or_si128(_mm_cmpeq_epi8(w, _mm_set1_epi8(';')), _mm_cmpeq_epi8(w, _mm_set1_epi8('(')));
        if (_mm_movemask_epi8(stop) != 0) return false;
        // Signed comparisons: a byte with its top bit set (UTF-8) is below 'a'.
        const __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(w, _mm_set1_epi8('a' - 1)),
                                            _mm_cmplt_epi8(w, _mm_set1_epi8('z' + 1)));
        const __m128i upper = _mm_sub_epi8(w, _mm_and_si128(lower, _mm_set1_epi8('a' - 'A')));
        // The byte after each G: the next fifteen from the piece itself, the
        // last one's from the text.
        if (const int g = _mm_movemask_epi8(_mm_cmpeq_epi8(upper, _mm_set1_epi8('G'))); g != 0) {
            const __m128i next = _mm_srli_si128(w, 1);
            const int digit = _mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi8(next, _mm_set1_epi8('2')), _mm_cmpeq_epi8(next, _mm_set1_epi8('3'))));
            if ((g & digit & 0x7fff) != 0 || ((g & 0x8000) != 0 && g23At(at + 15))) holdsG23 = true;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + at), upper);
        return true;
    };
    if (n >= 16) {
        const __m128i last = load(n - 16);
        while (i + 16 <= n && sixteen(i, load(i))) i += 16;
        if (i == n || (i + 16 > n && sixteen(n - 16, last))) return true;
    }
#endif
    // The last few of a line of eight or more as the last eight, which
    // overlap the ones done: upper-casing them again changes nothing. They
    // too are loaded before the others are stored.
    const uint64_t lastEight = n >= 8 ? load8(n - 8) : 0;
    while (i + 8 <= n && eight(i, load8(i))) i += 8;
    if (i < n && i + 8 > n && i >= 8 && eight(n - 8, lastEight)) return true;
    const size_t rest = i;
    for (; i < n; ++i) {
        if (p[i] == ';' || p[i] == '(') return false;
        if (p[i] >= 'a' && p[i] <= 'z') p[i] = static_cast<char>(p[i] - 'a' + 'A');
    }
    // Their digits are upper-cased by now too.
    for (size_t g = rest; g < n; ++g)
        if (p[g] == 'G' && g23At(g)) holdsG23 = true;
    return true;
}

// PrepareLine's cut of a line that holds a ';' or a '(': the comment (one
// blank and the comment as written) and the words behind a bracketed
// comment go, and the code part is upper-cased.
void CutComment(std::string& code, std::string& comment, std::string& dropped) {
    size_t codeEnd = code.size();
    if (size_t semi = code.find(';'); semi != std::string::npos) {
        comment.assign(1, ' ');
        comment.append(ShortStringPrefix(std::string_view(code).substr(semi)));
        if (semi <= kMaxCodeCopy) codeEnd = semi;
    }
    if (size_t paren = std::string_view(code).substr(0, codeEnd).find('('); paren != std::string::npos) {
        comment.assign(1, ' ');
        comment.append(ShortStringPrefix(std::string_view(code).substr(paren)));
        if (paren <= kMaxCodeCopy) {
            dropped = WordsAfterComment(std::string_view(code).substr(paren, codeEnd - paren));
            codeEnd = paren;
        }
    }
    code.resize(codeEnd);
    UpperCaseInPlace(code);
}

// Turns a raw line, in place, into its upper-case code part (with one blank
// appended) and splits off its comment (one blank and the comment as
// written). False when the line is to be skipped whole. A G20 is taken out
// of the code part; `unit` tells which unit word the line held. `dropped`
// gets the words that stand behind a bracketed comment. Done in place so
// that a line of any length is held once.
bool PrepareLine(std::string& code, std::string& comment, UnitWord& unit, std::string& dropped) {
    unit = UnitWord::None;
    comment.clear();
    dropped.clear();
    // Most lines hold no comment: one walk upper-cases them, and a ';' or
    // '(' it meets sends the line through the searches that cut one off.
    bool holdsG23 = true;
    if (!UpperCaseUncommented(code, holdsG23)) {
        CutComment(code, comment, dropped);
        holdsG23 = true;
    }
    code += ' ';
    // Reference returns and probing are the machine's own business. A G21
    // line is skipped whole as well, after it has set millimetres; inch
    // coordinates (G20) are read into millimetres. One walk from G to G
    // finds all four words.
    size_t g20 = std::string::npos;
    for (size_t g = holdsG23 ? code.find('G') : std::string::npos; g != std::string::npos && g + 2 < code.size();
         g = code.find('G', g + 1)) {
        const char a = code[g + 1], b = code[g + 2];
        const bool whole = g + 3 >= code.size() || !(code[g + 3] >= '0' && code[g + 3] <= '9');
        if (a == '2' && b == '1') unit = UnitWord::Metric;
        if ((a == '3' && (b == '0' || b == '1')) || (a == '2' && b == '1')) return false;
        if (a == '2' && b == '0' && whole && g20 == std::string::npos) g20 = g;
    }
    if (g20 != std::string::npos) {
        unit = UnitWord::Inch;
        code.erase(g20, 3);
        if (code.find_first_not_of(' ') == std::string::npos) return false;
    }
    if (code.size() == 1) return false;
    if (comment.size() > NcLineMaxLength) comment.assign(ShortStringPrefix(comment));
    return true;
}

constexpr long double kMmPerInch = 25.4L;
// The raw line in the log line that names it.
constexpr size_t kMaxLoggedLine = 120;

// The operator learns where and why: the log names the line, its text and
// the cause, the message the line number and the cause.
void ReportStoppedLine(long long number, std::string_view raw, const std::string& cause, const std::string& shown) {
    const std::string n = std::to_string(number);
    std::string text(raw.substr(0, kMaxLoggedLine));
    if (raw.size() > kMaxLoggedLine) text += "...";
    Log.AddSysLog("Err:parse NC line " + n + ": " + text + (cause.empty() ? "" : " (" + cause + ")"), 5107);
    ShowMsg(Msg(26) + Msg(454) + " " + n + (shown.empty() ? "" : ": " + shown), MkError, MbOk);
}

// The load stopped: what was read so far is no program.
GcodeLoadResult Stopped(const GcodeReaderState& st) {
    lastZTravel = st.LastZTravel;
    NcLineList.Clear();
    Tools().ClearJobTools();
    return {false, st.CurTool};
}

// What a line left unread, for the ignored-lines window: a line's worth
// shows what it was; a huge line is not copied whole.
constexpr size_t kMaxIgnoredText = 1024;
std::string IgnoredText(const std::string& rest) {
    if (rest.size() <= kMaxIgnoredText) return rest;
    size_t cut = kMaxIgnoredText;
    while (cut > 0 && (static_cast<unsigned char>(rest[cut]) & 0xC0) == 0x80) --cut;
    return rest.substr(0, cut) + "... (" + std::to_string(rest.size()) + Msg(458);
}

// A word of the line as written of which `left` (upper-cased, letters cut
// out of it by the steps) is what the steps left.
bool LeftOf(std::string_view left, std::string_view written) {
    size_t k = 0;
    for (char c : written) {
        if (k < left.size() && (c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) == left[k]) ++k;
    }
    return k == left.size();
}

// The ignored-lines window's entry for a line whose words were not all read:
// its number and the words as the file writes them. The steps cut what they
// take out of a word ("Y[#<yscale>*2.5]" leaves "[#<YCLE>*2.5]"), so each
// piece left is shown as the word of the line it came from; a piece no word
// explains shows the line's code as written. A line longer than the window
// takes shows what was left of it.
std::string IgnoredEntry(long long number, std::string_view raw, bool rawWhole, const std::string& rest) {
    std::string entry = Msg(455) + " " + std::to_string(number) + ": ";
    if (!rawWhole) return entry + IgnoredText(rest);
    const std::string_view code = raw.substr(0, std::min(raw.find(';'), raw.find('(')));
    std::vector<std::string_view> words;
    for (size_t i = 0; i < code.size();) {
        const size_t end = std::min(code.find_first_of(" \t", i), code.size());
        if (end > i) words.push_back(code.substr(i, end - i));
        i = end + 1;
    }
    std::vector<bool> shown(words.size(), false);
    size_t from = 0;
    for (size_t i = 0; i < rest.size();) {
        const size_t end = std::min(rest.find_first_of(" \t", i), rest.size());
        if (end > i) {
            const std::string_view piece(rest.data() + i, end - i);
            while (from < words.size() && !LeftOf(piece, words[from])) ++from;
            if (from == words.size()) return entry + Trim(std::string(code));
            shown[from] = true;
        }
        i = end + 1;
    }
    std::string list;
    for (size_t w = 0; w < words.size(); ++w)
        if (shown[w]) list += (list.empty() ? "" : " ") + std::string(words[w]);
    return entry + list;
}

// A program of which no line became a move (every line in a form the
// dialect does not read, say) would load as complete with nothing to cut.
bool HoldsMotion(const NcLines& program) {
    for (std::string_view text : program) {
        const int kind = ClassifyNcLine(CodePart(text));
        if (kind >= 0 && kind <= 3) return true;
    }
    return false;
}

// "G64" anywhere in a line, searched from G to G: a line holds few.
bool LineHoldsG64(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    // Most lines begin with their G word: looked at in place, the search
    // goes on after it.
    if (end - p >= 3 && *p == 'G') {
        if (p[1] == '6' && p[2] == '4') return true;
        ++p;
    }
    while (end - p >= 3 && (p = static_cast<const char*>(std::memchr(p, 'G', static_cast<size_t>(end - p - 2))))) {
        if (p[1] == '6' && p[2] == '4') return true;
        ++p;
    }
    return false;
}

// The preview and the extents are worked out from the lines as they are
// written, each line read once for both, rather than by reading the whole
// program again for each of them.
class LoadedLinesFeed : public EmittedLineWatcher {
public:
    LoadedLinesFeed() {
        if (NcPreviewFeed::Serves()) preview_.emplace();
    }
    void Line(std::string_view text, const NcLineKnown* known) override {
        ReadNcLine(text, line_, known);
        if (line_.kind >= 0 && line_.kind <= 3) motion_ = true;
        // What was written as words holds no G: only the rest is searched.
        if (!g64_)
            g64_ = known ? known->holdsG64 || LineHoldsG64(text.substr(known->codeEnd)) : LineHoldsG64(text);
        if (preview_) preview_->Line(line_);
        extents_.Line(line_);
    }
    NcPreviewFeed* Preview() { return preview_ ? &*preview_ : nullptr; }
    void KeepExtents() const { extents_.Keep(); }
    // HoldsMotion of the lines written.
    bool HoldsMotion() const { return motion_; }
    // Whether a line written holds "G64" anywhere (for the smoothing).
    bool HoldsG64() const { return g64_; }

private:
    NcLineRead line_;
    bool motion_ = false;
    bool g64_ = false;
    std::optional<NcPreviewFeed> preview_;
    ExtentsFeed extents_;
};

}  // namespace

GcodeLoadResult LoadGcode(const std::string& fileName) {
    const char fourth = Glob.GC3Dprint ? 'E' : 'A';
    ClearIgnoredLines();
    LoadedJob.JobWithoutRotaryFeed = 1;
    if (!FileExists(fileName)) return {};
    LoadGcodeCfg();
    Tools().ClearJobTools();
    NcLineList.Clear();

    GcodeReaderState st;
    st.LastZTravel = lastZTravel;
    InitReaderState(st, GlobToLoc(AxisPos4{}), fourth);
    // Arcs of a program without a plane word are in XY, whatever the program
    // before left.
    ActivePlane = 1;

    // The file is read twice through one small buffer (counting, then
    // reading): far cheaper than holding a large program in memory.
    LineReader reader;
    const int err = reader.Open(fileName);
    // The raw line's head, for the log line that names a stopped line (one
    // character more than the log shows, so that it tells a longer line)
    // and for the ignored-lines window, which shows the words as written.
    char rawHead[kMaxIgnoredText + 1];
    size_t rawLength = 0;
    if (err != 0) {
        Log.AddSysLog("Err:Gcode read FAILED (" + fileName + ") ErCode:" + SystemErrorText(err), 5107);
        ShowMsg(Msg(26), MkError, MbOk);
        return Stopped(st);
    }
    // Counted once the file opened, so that a file that cannot be read is
    // told once, by the reader.
    const long long lineCount = CountFileLines(fileName);
    SetPathFlags(lineCount);
    NcLineList.ExpectLines(lineCount);

    LoadProgress progress(lineCount);
    LoadedLinesFeed feed;
    std::optional<EmittedLineWatch> watch(std::in_place, feed);
    std::string line, comment, dropped;
    line.reserve(512);
    long long lineNumber = 0;
    while (reader.Next(line)) {
        progress.Step();
        ++lineNumber;
        if (st.ProgramEnded) continue;
        // Control bytes are no program's text: a binary file read as one
        // would stop at whatever its bytes happened to spell, with a cause
        // that is not the one, or load moves of its own.
        if (!IsTextLine(line)) {
            const std::string n = std::to_string(lineNumber);
            Log.AddSysLog("Err:Gcode not a text file (" + fileName + ") line " + n, 5107);
            ShowMsg(Msg(26) + ": " + fileName + " - " + Msg(484) + " " + n + ")", MkError, MbOk);
            return Stopped(st);
        }
        rawLength = std::min(line.size(), sizeof rawHead);
        CopyText(rawHead, line.data(), rawLength);
        UnitWord unit;
        const bool use = PrepareLine(line, comment, unit, dropped);
        if (unit != UnitWord::None) st.UnitScale = unit == UnitWord::Inch ? kMmPerInch : 1;
        if (!use) continue;
        // Words behind a comment are not read; the operator sees which.
        if (!dropped.empty()) AddIgnoredLine(Msg(455) + " " + std::to_string(lineNumber) + Msg(456) + " " + dropped);

        // Most lines have no comment, and the last one left none pending.
        if (!comment.empty() || !st.PendingComment.empty()) st.PendingComment = comment;
        st.FailCause.clear();
        st.FailShown.clear();
        st.LineNumber = lineNumber;
        st.WordsAfterComment = dropped;
        st.WordsAfterCommentTold = false;
        if (!ParseRawLine(line, st)) {
            // A refusal of a line that a comment cut short may come of the cut.
            if (!dropped.empty() && !st.WordsAfterCommentTold) {
                st.FailCause += (st.FailCause.empty() ? "" : "; ") + std::string("words after a comment not read: ") + dropped;
                st.FailShown += (st.FailShown.empty() ? "" : "; ") + Msg(417) + " " + dropped;
            }
            ReportStoppedLine(lineNumber, std::string_view(rawHead, std::min(rawLength, kMaxLoggedLine + 1)),
                              st.FailCause, st.FailShown);
            return Stopped(st);
        }
        if (HasNonBlank(line))
            AddIgnoredLine(IgnoredEntry(lineNumber, std::string_view(rawHead, rawLength),
                                        rawLength <= kMaxIgnoredText, line));
    }
    if (reader.Error() != 0) {
        Log.AddSysLog("Err:Gcode read FAILED (" + fileName + ") ErCode:" + SystemErrorText(reader.Error()), 5107);
        ShowMsg(Msg(26), MkError, MbOk);
        return Stopped(st);
    }
    lastZTravel = st.LastZTravel;
    watch.reset();

    // What was worked out while reading holds for the program only as read.
    const NcLines::Revision read = NcLineList.CurrentRevision();
    SmoothCorners(feed.HoldsG64());
    const bool asRead = NcLineList.CurrentRevision() == read;
    if (asRead) {
        feed.KeepExtents();
        ShowLoadedProgram(feed.Preview());
    } else {
        ShowLoadedProgram();
    }
    if (!IgnoredLines().empty()) ShowIgnoredLines();
    if (!(asRead ? feed.HoldsMotion() : HoldsMotion(NcLineList))) {
        Log.AddSysLog("Sys:NC program holds no motion (" + fileName + ")");
        ShowMsg(Msg(457) + ": " + FileNameOnly(fileName), MkWarning, MbOk);
    }
    return {true, 0};
}

}  // namespace tolvex
