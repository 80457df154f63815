#include "job/program/GcodeReader.h"

#include <cstring>
#include <string_view>

#include "dialogs/IgnoredLines.h"
#include "dialogs/LoadMessage.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "config/Glob.h"
#include "job/geometry/CornerSmoothing.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeReaderState.h"
#include "job/geometry/Geometry4.h"
#include "job/view/LoadedProgramView.h"
#include "job/program/NcLines.h"
#include "job/program/NcProgram.h"
#include "lang/MsgTable.h"
#include "manual/CoordConversions.h"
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

// Splits a raw line into its upper-case code part (with one blank appended)
// and its comment (one blank and the comment as written). False when the line
// is to be skipped whole.
bool PrepareLine(std::string_view raw, std::string& code, std::string& comment) {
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
    // Units, reference returns and probing are the machine's own business.
    // One walk from G to G finds all three words.
    for (size_t g = code.find('G'); g != std::string::npos && g + 2 < code.size(); g = code.find('G', g + 1)) {
        const char a = code[g + 1], b = code[g + 2];
        if ((a == '3' && (b == '0' || b == '1')) || (a == '2' && b == '1')) return false;
    }
    if (code.size() == 1) return false;
    if (comment.size() > NcLineMaxLength) comment.assign(ShortStringPrefix(comment));
    return true;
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
    AxisPos4 start;
    GlobToLoc(AxisPos4{}, start);
    InitReaderState(st, start, fourth);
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
    while (reader.Next(raw)) {
        progress.Step();
        if (st.ProgramEnded) continue;
        if (!PrepareLine(raw, line, comment)) continue;

        st.PendingComment = comment;
        if (!ParseRawLine(line, st)) {
            Log.AddSysLog("Err:parse NC", 5107);
            ShowMsg(Msg(26), MkError, MbOk);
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
