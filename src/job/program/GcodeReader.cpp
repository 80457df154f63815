#include "job/program/GcodeReader.h"

#include <cstring>
#include <string_view>

#include "dialogs/IgnoredLines.h"
#include "dialogs/LoadMessage.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "config/CoordConversions.h"
#include "config/Glob.h"
#include "job/geometry/CornerSmoothing.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeReaderState.h"
#include "job/geometry/Geometry4.h"
#include "job/view/LoadedProgramView.h"
#include "job/program/NcLines.h"
#include "job/program/NcProgram.h"
#include "base/MsgTable.h"
#include "platform/LineReader.h"
#include "platform/FileOps.h"
#include "tools/ToolQueries.h"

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

// Splits a raw line into its upper-case code part (with one blank appended)
// and its comment (one blank and the comment as written). False when the line
// is to be skipped whole. A G20 is taken out of the code part; `unit` tells
// which unit word the line held.
bool PrepareLine(std::string_view raw, std::string& code, std::string& comment, UnitWord& unit) {
    unit = UnitWord::None;
    comment.clear();
    std::string_view rest = raw;
    if (size_t semi = rest.find(';'); semi != std::string_view::npos) {
        comment.assign(1, ' ');
        comment.append(rest.substr(semi));
        if (semi <= kMaxCodeCopy) rest = rest.substr(0, semi);
    }
    if (size_t paren = rest.find('('); paren != std::string_view::npos) {
        comment.assign(1, ' ');
        comment.append(rest.substr(paren));
        if (paren <= kMaxCodeCopy) rest = rest.substr(0, paren);
    }
    code.assign(rest);
    for (char& c : code)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    code += ' ';
    // Reference returns and probing are the machine's own business. A G21
    // line is skipped whole as well, after it has set millimetres; inch
    // coordinates (G20) are read into millimetres. One walk from G to G
    // finds all four words.
    size_t g20 = std::string::npos;
    for (size_t g = code.find('G'); g != std::string::npos && g + 2 < code.size(); g = code.find('G', g + 1)) {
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
    ShowMsg(Msg(26) + ", řádek " + n + (shown.empty() ? "" : ": " + shown), MkError, MbOk);
}

// The load stopped: what was read so far is no program.
GcodeLoadResult Stopped(const GcodeReaderState& st) {
    lastZTravel = st.LastZTravel;
    NcLineList.Clear();
    Tools().ClearJobTools();
    return {false, st.CurTool};
}

}  // namespace

GcodeLoadResult LoadGcode(const std::string& fileName) {
    const char fourth = Glob.GC3Dprint ? 'E' : 'A';
    ClearIgnoredLines();
    Glob.JobWithoutRotaryFeed = 1;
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
    int err = 0;
    const long long lineCount = CountTextLines(fileName, err);
    LineReader reader;
    if (err == 0) err = reader.Open(fileName);
    if (err != 0) {
        Log.AddSysLog("Err:Gcode read FAILED (" + fileName + ") ErCode:" + SystemErrorText(err), 5107);
        ShowMsg(Msg(26), MkError, MbOk);
        return Stopped(st);
    }
    SetPathFlags(lineCount);

    LoadProgress progress(lineCount);
    std::string line, comment;
    line.reserve(512);
    std::string_view raw;
    long long lineNumber = 0;
    while (reader.Next(raw)) {
        progress.Step();
        ++lineNumber;
        if (st.ProgramEnded) continue;
        UnitWord unit;
        const bool use = PrepareLine(raw, line, comment, unit);
        if (unit != UnitWord::None) st.UnitScale = unit == UnitWord::Inch ? kMmPerInch : 1;
        if (!use) continue;

        st.PendingComment = comment;
        st.FailCause.clear();
        st.FailShown.clear();
        if (!ParseRawLine(line, st)) {
            ReportStoppedLine(lineNumber, raw, st.FailCause, st.FailShown);
            return Stopped(st);
        }
        if (HasNonBlank(line)) AddIgnoredLine(line);
    }
    if (reader.Error() != 0) {
        Log.AddSysLog("Err:Gcode read FAILED (" + fileName + ") ErCode:" + SystemErrorText(reader.Error()), 5107);
        ShowMsg(Msg(26), MkError, MbOk);
        return Stopped(st);
    }
    lastZTravel = st.LastZTravel;

    SmoothCorners();
    ShowLoadedProgram();
    if (!IgnoredLines().empty()) ShowIgnoredLines();
    return {true, 0};
}

}  // namespace tolvex
