#include "machine/executor/ProgramLine.h"

#include <cmath>
#include <string>

#include "base/runstate/LocalOffset.h"
#include "base/Numbers.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "job/program/GcodeWords.h"
#include "job/geometry/Geometry4.h"
#include "machine/executor/ArcMove.h"
#include "machine/executor/FeedStart.h"
#include "machine/executor/JobWindow.h"
#include "machine/Kinematics.h"
#include "machine/interrupt/LineSteps.h"
#include "machine/executor/LineWords.h"
#include "machine/MachineFlags.h"
#include "machine/moves/Overrides.h"
#include "machine/Positions.h"
#include "machine/executor/ProgramMoves.h"
#include "machine/ProgramState.h"
#include "machine/SpindleSeam.h"

namespace tolvex {
namespace {

// A word that starts with "G1" and goes on with a digit, "-" or "." (G10,
// G11, the plane words): the output word before it no longer owns a dwell.
bool HasLongG1(std::string_view command) {
    for (size_t at = command.find("G1"); at != std::string_view::npos; at = command.find("G1", at + 1)) {
        const bool starts = at == 0 || command[at - 1] == ' ';
        if (starts && at + 2 < command.size() && IsNcNumberChar(command[at + 2])) return true;
    }
    return false;
}

bool PlaneWord(std::string_view command) {
    static constexpr const char* kPlanes[] = {"G17", "G18", "G19"};
    for (uint8_t i = 0; i < 3; ++i)
        if (HasWord(command, kPlanes[i])) {
            ActivePlane = static_cast<uint8_t>(i + 1);
            return true;
        }
    return false;
}

bool StartsFeed(std::string_view command) {
    for (const char* w : {"G1", "G2", "G3", "G10", "G11"})
        if (HasWord(command, w)) return true;
    return false;
}

// G52: the local offset of the words present; true when any was.
bool LocalOffset(std::string_view command) {
    AxisPos4 offset = G52Offset;
    if (!ParsePointLine(command, 0, offset)) return false;
    G52Offset = offset;
    return true;
}

// G92: A set to a new value where the axis stands; true when the line ends.
// The unit counts machine coordinates, so the new job A goes to its counter
// through the reference points like every target.
bool PresetA(std::string_view command) {
    AxisPos4 point = ProgPoint;
    if (!ParsePointLine(command, 0, point)) return false;
    if (point.A == ProgPoint.A) {
        if (!FlushHaltedOnly()) return true;
    } else {
        if (!FlushToStandstill()) return true;
        const int64_t a = LocalMmToStepsIp1(point).A;
        if (!SendCnt("NA" + std::to_string(a))) return true;
        ProgPoint.A = point.A;
        CurSteps.A = a;
    }
    PathPoint = point;
    DestSteps = LocalMmToStepsIp1(point);
    return true;
}

// G2/G3; false when the line must end.
bool ArcWord(std::string_view command, NcLine line) {
    OutputJustOn = false;
    AxisPos4 end = ProgPoint, centre = ProgPoint;
    if (!ReadArcWords(command, CorrectedTool(), end, centre)) return true;
    const bool g2 = HasWord(command, "G2");
    if (!ArcMove(ProgPoint, centre, end, line.Next(), g2)) return false;
    PathPoint = ProgPoint = end;
    return true;
}

bool FeedWord(std::string_view command) {
    long double f = 0;
    if (!GetWordValue('F', command, f)) return true;
    OutputJustOn = false;
    long double top = Glob.AxisMaxSpeedIp1[0];
    for (long double v : Glob.AxisMaxSpeedIp1) top = std::max(top, v);
    if (f > top) f = top;
    SavedFeed = ProgFeedWord = f;
    ClampFeed(ProgFeedWord);
    if (!SendProgFeedIp1()) return false;
    ProgFeed = ProgFeedWord;
    ShowFeed();
    return true;
}

void SpindleWord(std::string_view command) {
    long double s = 0;
    if (!GetWordValue('S', command, s)) return;
    OutputJustOn = false;
    ProgSpindleSpeed = static_cast<long double>(RoundHalfEven(s));
    SpindleControl(SpindleState, 1);
}

bool HasLetterWord(std::string_view command, char letter) {
    for (size_t at = command.find(letter); at != std::string_view::npos; at = command.find(letter, at + 1))
        if (at == 0 || command[at - 1] == ' ') return true;
    return false;
}

// Steps 9 .. 15 of a line that is no move of its own (an arc runs them too).
void OtherWords(std::string_view command, const std::string& comment) {
    if (HasLetterWord(command, 'T') && !ToolWord(command, comment)) return;
    if (Halted || !FeedWord(command)) return;
    SpindleWord(command);
    if (Halted || !MCodeWord(command)) return;
    if (!LaserAndAirWords(command)) return;
    if (HasWord(command, "G4")) DwellWord(command);
}

}  // namespace

void ExecuteProgramLine(NcLine line) {
    std::string text(line.Text());
    const std::string comment = CutLineComment(text);
    if (OnYlpScreen() && ProgTool != 0 && comment.find("Pruchod") != std::string::npos)
        MainJobWindow().SetYlpCell(2, ProgTool - 1, comment);
    const std::string_view command = CommandPart(text);

    if (PlaneWord(command)) return;
    if (HasLongG1(command)) OutputJustOn = false;
    if (FeedOverrideHold && StartsFeed(command) && !FeedStart()) return;
    if (HasWord(command, "G52") && LocalOffset(command)) return;
    if (HasWord(command, "G92") && PresetA(command)) return;
    if (HasWord(command, "G10")) {
        ExtruderRetract();
        return;
    }
    if (HasWord(command, "G11")) {
        ExtruderDeretract();
        return;
    }
    if (HasWord(command, "G1")) {
        WorkMove(command, line);
        return;
    }
    if (HasWord(command, "G0")) {
        RapidLine(command, text);
        return;
    }
    if ((HasWord(command, "G2") || HasWord(command, "G3")) && !ArcWord(command, line)) return;
    OtherWords(command, comment);
}

}  // namespace tolvex
