#include "job/readers/NcpReader.h"

#include <cmath>
#include <tuple>

#include "base/FileLineCount.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/TextHelpers.h"
#include "base/TextInPlace.h"
#include "config/Glob.h"
#include "job/program/GcodeReaderState.h"
#include "job/program/GcodeWords.h"
#include "job/geometry/Geometry4.h"
#include "job/program/LoadedProgramView.h"
#include "job/program/NcNumbers.h"
#include "job/program/NcProgram.h"
#include "base/MsgTable.h"
#include "platform/LineReader.h"

namespace tolvex {
namespace {

constexpr size_t npos = std::string::npos;
// The file's unit is a thousandth of a millimetre.
constexpr long double kPerMm = 1000;
constexpr long double kSame = 0.000001L;

bool Holds(const std::string& s, const char* what) { return s.find(what) != npos; }

// The number run from `from` on (empty beyond the line).
std::string_view NumberRun(std::string_view line, size_t from) {
    if (from >= line.size()) return {};
    return line.substr(from, NumberRunEnd(line, from) - from);
}

// The run that begins one character after the keyword (normally a blank).
std::string_view NumberAfter(const std::string& line, const char* keyword) {
    return NumberRun(line, line.find(keyword) + std::char_traits<char>::length(keyword) + 1);
}

bool ParseInteger(std::string_view text, long long& value) {
    long double v;
    if (text.find('.') != std::string_view::npos || !ParseNcNumber(text, v) || std::fabs(v) > 2147483647.0L) return false;
    value = static_cast<long long>(v);
    return true;
}

void AppendMm(std::string& out, char letter, long double value) { AppendWord(out, letter, value / kPerMm); }

// The plane's two axes of a point (u, v), and its third.
long double& U(AxisPos4& p) { return ActivePlane == 3 ? p.Y : p.X; }
long double& V(AxisPos4& p) { return ActivePlane == 1 ? p.Y : p.Z; }
long double& W(AxisPos4& p) { return ActivePlane == 2 ? p.Y : ActivePlane == 3 ? p.X : p.Z; }

// An arc's end axes and its centre, absolute, with the plane's own centre
// letters. The plane's two axes are always written, the third only when it
// changes: a helix must not leave the machine at the height it started from.
void AppendArc(std::string& out, const char* word, AxisPos4 start, AxisPos4 end, long double cu, long double cv) {
    out += word;
    const bool third = std::fabs(W(end) - W(start)) > kSame;
    if (ActivePlane != 3 || third) AppendMm(out, 'X', end.X);
    if (ActivePlane != 2 || third) AppendMm(out, 'Y', end.Y);
    if (ActivePlane != 1 || third) AppendMm(out, 'Z', end.Z);
    AppendMm(out, ActivePlane == 3 ? 'J' : 'I', cu);
    AppendMm(out, ActivePlane == 1 ? 'J' : 'K', cv);
}

// CWREL, CCWREL, CWABS, CCWABS. The file gives the centre's two plane
// coordinates as I and J in every plane; a relative arc's end and centre are
// relative to the programmed position.
void Arc(NcpReaderState& st, const std::string& line, bool relative, std::string& out) {
    AxisPos4 start = st.ProgPos;
    AxisPos4 end = relative ? AxisPos4{} : st.Target;
    AxisPos4 centre;
    if (!relative) centre.X = U(start), centre.Y = V(start);
    ParseArcLine(line, end, centre, 0);
    if (relative) {
        end = AddPoints(start, end);
        centre.X += U(start);
        centre.Y += V(start);
    }
    st.Target = end;
    const char* word = Holds(line, relative ? "CCWREL" : "CCWABS") ? "G3" : "G2";
    if (std::fabs(U(end) - U(start)) <= kSame && std::fabs(V(end) - V(start)) <= kSame) {
        // A full turn goes out as two halves: a line from a point to itself
        // is no arc for the machine.
        AxisPos4 opposite = end;
        U(opposite) = 2 * centre.X - U(start);
        V(opposite) = 2 * centre.Y - V(start);
        W(opposite) = (W(start) + W(end)) / 2;
        std::string half;
        AppendArc(half, word, start, opposite, centre.X, centre.Y);
        NcLineList.Append(half);
    }
    AppendArc(out, word, start, end, centre.X, centre.Y);
    st.ProgPos = st.EmittedPos = end;
}

// "G1" or "G0" and the axes that changed (all three for the first move).
void WriteMove(NcpReaderState& st, const char* word, std::string& out) {
    out += word;
    if (st.FirstMove || st.Target.X != st.ProgPos.X) AppendMm(out, 'X', st.Target.X);
    if (st.FirstMove || st.Target.Y != st.ProgPos.Y) AppendMm(out, 'Y', st.Target.Y);
    if (st.FirstMove || st.Target.Z != st.ProgPos.Z) AppendMm(out, 'Z', st.Target.Z);
    st.FirstMove = false;
    st.EmittedPos = st.Target;
}

// The target of a move line; false when the line holds no axis word.
bool MoveTarget(NcpReaderState& st, const std::string& line, bool relative) {
    if (!relative) return ParsePointLine(line, 0, st.Target);
    AxisPos4 vector;
    if (!ParsePointLine(line, 0, vector)) return false;
    st.Target = AddPoints(st.ProgPos, vector);
    return true;
}

// MOVEABS, MOVEREL: moves shorter than the vector filter are not written.
// The filter measures from where the machine was last sent, so that a run
// of short relative moves cannot carry it further and further off.
void FeedMove(NcpReaderState& st, const std::string& line, bool relative, std::string& out) {
    if (!MoveTarget(st, line, relative)) return;
    if (st.FirstMove || Distance3D(st.EmittedPos, st.Target) > Glob.InputFiltr * kPerMm) WriteMove(st, "G1", out);
    st.ProgPos = st.Target;
}

// FASTABS, FASTREL: never filtered, but a rapid to where the program is writes nothing.
void RapidMove(NcpReaderState& st, const std::string& line, bool relative, std::string& out) {
    if (!MoveTarget(st, line, relative)) return;
    if (!st.FirstMove && PointsEqual(st.Target, st.ProgPos)) return;
    WriteMove(st, "G0", out);
    st.ProgPos = st.Target;
}

// Moves the filter did not write: the machine is brought to the programmed
// position before a line that is not a further feed move.
void Flush(NcpReaderState& st, const std::string& line) {
    if (Holds(line, "MOVEABS") || Holds(line, "MOVEREL")) return;
    if (Distance3D(st.EmittedPos, st.ProgPos) <= kSame) return;
    std::string flush = "G1";
    AppendMm(flush, 'X', st.ProgPos.X);
    AppendMm(flush, 'Y', st.ProgPos.Y);
    AppendMm(flush, 'Z', st.ProgPos.Z);
    NcLineList.Append(flush);
    st.EmittedPos = st.ProgPos;
}

// VEL: "F" and the feed in mm/s; nothing without a number.
std::string FeedWord(const std::string& line) {
    std::string feed;
    long double number;
    if (Holds(line, "VEL") && ParseNcNumber(NumberAfter(line, "VEL"), number)) {
        feed += 'F';
        AppendTrimNumber(feed, number / kPerMm);
    }
    return feed;
}

// A keyword that writes a move or an arc ("CWREL" stands in "CCWREL" too).
bool HoldsMotion(const std::string& line) {
    for (const char* k : {"MOVEABS", "MOVEREL", "FASTABS", "FASTREL", "CWREL", "CWABS"})
        if (Holds(line, k)) return true;
    return false;
}

// PLANE, GETTOOL, SPINDLE, COOLANT.
void Settings(const std::string& line, std::string& out, std::string& comment) {
    long long whole;
    if (Holds(line, "PLANE XY")) out += "G17", ActivePlane = 1;
    if (Holds(line, "PLANE XZ")) out += "G18", ActivePlane = 2;
    if (Holds(line, "PLANE YZ")) out += "G19", ActivePlane = 3;
    if (Holds(line, "GETTOOL") && ParseInteger(NumberAfter(line, "GETTOOL"), whole) && whole >= 0 && whole <= 64)
        out += "T" + std::to_string(whole);
    for (const auto& [keyword, word, note] : {std::tuple{"SPINDLE CW RPM", "M3 S", ";vreteno CW"},
                                              std::tuple{"SPINDLE CCW RPM", "M4 S", ";vreteno CCW"}}) {
        const size_t at = line.find(keyword);
        if (at == npos) continue;
        const size_t from = line.find_first_of("-.0123456789", at + std::char_traits<char>::length(keyword));
        if (from == npos || !ParseInteger(NumberRun(line, from), whole)) continue;
        comment = note;
        out += word + std::to_string(whole);
    }
    if (Holds(line, "SPINDLE OFF")) out += "M5";
    if (Holds(line, "COOLANT ON")) out += "M8";
    if (Holds(line, "COOLANT OFF")) out += "M9";
}

}  // namespace

void TranslateNcpLine(std::string_view raw, NcpReaderState& st) {
    std::string line(raw);
    TranslateNcpText(line, st);
}

void TranslateNcpText(std::string& line, NcpReaderState& st) {
    // The written line holds at most 255 characters: a comment is never
    // copied beyond that, and the code is upper-cased in place, so that a
    // huge line is held once.
    std::string comment;
    if (const size_t semi = line.find(';'); semi != std::string::npos) {
        comment.assign(ShortStringPrefix(std::string_view(line).substr(semi)));
        line.resize(semi);
    }
    UpperCaseInPlace(line);
    std::string out;

    Flush(st, line);
    // The executor ends a move's line at its move and takes a feed written
    // behind it only after the move (an arc) or never (G0, G1): a move's
    // feed goes on a line of its own before it, as G-code output has it.
    std::string feed = FeedWord(line);
    if (!feed.empty() && HoldsMotion(line)) {
        NcLineList.Append(feed);
        feed.clear();
    }
    if (Holds(line, "CWREL")) Arc(st, line, true, out);
    if (Holds(line, "CWABS")) Arc(st, line, false, out);
    if (Holds(line, "MOVEABS")) FeedMove(st, line, false, out);
    if (Holds(line, "MOVEREL")) FeedMove(st, line, true, out);
    if (Holds(line, "FASTABS")) RapidMove(st, line, false, out);
    if (Holds(line, "FASTREL")) RapidMove(st, line, true, out);
    out += feed;
    Settings(line, out, comment);
    if (Holds(line, "IMF_PBL") || Holds(line, "PROGEND")) comment = ";" + std::string(ShortStringPrefix(line));

    out += comment;
    if (!out.empty()) NcLineList.Append(out);
    st.Target = st.ProgPos;
}

namespace {

// Refused: what was translated is no program.
bool Refused(const std::string& fileName, const std::string& logCause, const std::string& shown) {
    Log.AddSysLog("Err:NCP " + logCause + " (" + fileName + ")", 5131);
    ShowMsg(Msg(337) + fileName + " - " + shown, MkError, MbOk);
    NcLineList.Clear();
    ShowLoadedProgram();
    return false;
}

}  // namespace

bool LoadNCP(const std::string& fileName) {
    LineReader reader;
    int err = reader.Open(fileName);
    // Counted once the file opened, so that a file that cannot be read is
    // told once, by the reader.
    SetPathFlags(err == 0 ? CountFileLines(fileName) : 0);
    ActivePlane = 1;
    if (err == 0) {
        NcpReaderState st;
        NcLineList.Append("G90 ;absolutni polohovani");
        NcLineList.Append("G17 ;defaultne rovina XY");
        std::string line;
        long long number = 0;
        while (reader.Next(line)) {
            ++number;
            // Control bytes are no program's text: a binary file read as one
            // would load whatever its bytes happened to spell.
            if (!IsTextLine(line))
                return Refused(fileName, "not a text file, line " + std::to_string(number),
                               Msg(484) + " " + std::to_string(number) + ")");
            TranslateNcpText(line, st);
        }
        err = reader.Error();
        // An empty file would load as a program of its two opening lines.
        if (err == 0 && number == 0) return Refused(fileName, "empty file", Msg(508));
    }
    if (err != 0) {
        Log.AddSysLog("Err:NCP file read FAILED (" + fileName + " ErCode:", 5131);
        ShowMsg(Msg(337) + fileName, MkError, MbOk);
    }
    ShowLoadedProgram();
    return err == 0;
}

}  // namespace tolvex
