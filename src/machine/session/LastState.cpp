#include "machine/session/LastState.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/AxisHelpers.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Numbers.h"
#include "base/StoredFile.h"
#include "base/TextHelpers.h"
#include "base/Version.h"
#include "comm/link/SendCommand.h"
#include "config/AxisAType.h"
#include "config/Glob.h"
#include "config/KeySplit.h"
#include "config/UnitAddress.h"
#include "config/ValueForms.h"
#include "base/MsgTable.h"
#include "machine/Kinematics.h"
#include "machine/moves/PositionView.h"
#include "machine/Positions.h"
#include "platform/FileOps.h"
#include "comm/units/UnitReports.h"

namespace tolvex {
namespace {

constexpr const char* kNoController = "00000000";
// "Axis not homed:", with the axes whose counters a damaged file could not
// set: their position is unknown until the machine is homed.
constexpr int kMsgAxesNotHomed = 430;
constexpr const char* kAxes = "XYZA";

// What one interpolator's lines of the file are called and where they go.
struct UnitPlace {
    const char* keyPrefix;   // "Ip", "Ip2", "Ip3"
    const char* summaryName; // "IP", "IP2", "IP3"
    const char* addressName; // the unit as the per-axis failure names it
    int failCode;            // the unit's failure after a refused counter
    int summaryCode;         // the summary's code when an axis is missing
};

const std::array<UnitPlace, 3> kUnits = {{
    {"Ip", "IP", "IpAdr", 1214, 5232},
    {"Ip2", "IP2", "Ip2Adr", 1215, 5233},
    {"Ip3", "IP3", "Ip3Adr", 1216, 5234},
}};

bool Fitted(int unit) {
    if (unit == 0) return true;
    const char address = unit == 1 ? Glob.Ip2Adr : Glob.Ip3Adr;
    const std::string& id = unit == 1 ? UnitReports.Ip2Id : UnitReports.Ip3Id;
    return address != NotUsedMarker() && id != kNoController;
}

char Address(int unit) { return unit == 0 ? Glob.CntAdr : unit == 1 ? Glob.Ip2Adr : Glob.Ip3Adr; }

const Axis4& StepsPerMm(int unit) {
    return unit == 0 ? Glob.StepsPerMmIp1 : unit == 1 ? Glob.StepsPerMmIp2 : Glob.StepsPerMmIp3;
}

std::string Mm(long double v) { return Trim(FormatFixed3(v)); }

std::string PositionLines(const char* prefix, const AxisPos4& p) {
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += std::string(prefix) + "LastPhysPos" + kAxes[i] + "=" + FormatCfgReal(AxisOf(p, i)) + "\r\n";
    return out;
}

std::string Values(AxisPos4 p) {
    return "X=" + Mm(p.X) + " Y=" + Mm(p.Y) + " Z=" + Mm(p.Z) + " A=" + Mm(p.A) + ")";
}

// What the file gave for one unit and what became of it.
struct UnitState {
    AxisPos4 pos;
    std::array<bool, 4> read{};
    bool refused = false;
};

// The unit and axis of a key of the file ("IP2LASTPHYSPOSZ" is Ip2's Z).
bool KeyPlace(const std::string& key, int& unit, int& axis) {
    for (int u = 0; u < 3; ++u)
        for (int i = 0; i < 4; ++i)
            if (key == UpperCaseStr(kUnits[u].keyPrefix) + "LASTPHYSPOS" + kAxes[i]) {
                unit = u;
                axis = i;
                return true;
            }
    return false;
}

// The step count of a position, Ip1's Z counting opposite to the program's Z.
long double CounterValue(int unit, int axis, long double mm) {
    const long double sign = unit == 0 && axis == 2 ? -1 : 1;
    return sign * mm * StepsPerMm(unit)[axis];
}

// A value that no counter holds is a damaged one: it would come back as
// some other position.
bool CounterHolds(long double count) {
    return std::fabs(count) <= static_cast<long double>(std::numeric_limits<int32_t>::max());
}

// Sets one counter. Ip1's A has no counter of its own while it copies
// another axis.
void RestoreCounter(int unit, int axis, long double mm, UnitState& state) {
    if (!Fitted(unit)) return;
    if (unit == 0 && axis == 3 && AxisAFollowsAnother(AxisATypeInUse())) return;
    const std::string what = std::string("last state ") + kUnits[unit].addressName + " pos " + kAxes[axis];
    const long double count = CounterValue(unit, axis, mm);
    if (!CounterHolds(count)) {
        state.refused = true;
        Log.AddSysLog("Err:Set " + what + " FAILED (value out of range)");
        Log.AddSysLog(std::string("Err:Set last pos Ip") + std::to_string(unit + 1) + " FAILED",
                      kUnits[unit].failCode);
        return;
    }
    const std::string steps = std::to_string(RoundHalfEven(count));
    if (SendCommand(std::string(1, Address(unit)) + "N" + kAxes[axis] + steps) == 0) {
        Log.AddSysLog("Sys:Set " + what + "=" + steps);
        return;
    }
    state.refused = true;
    Log.AddSysLog("Err:Set " + what + " FAILED (com error)");
    Log.AddSysLog(std::string("Err:Set last pos Ip") + std::to_string(unit + 1) + " FAILED", kUnits[unit].failCode);
}

void LogSummary(int unit, const UnitState& s) {
    const UnitPlace& u = kUnits[unit];
    if (!Fitted(unit)) {
        Log.AddSysLog(std::string("Sys:") + u.summaryName + " not used (load last state)");
        return;
    }
    const bool ok = s.read[0] && s.read[1] && s.read[2] && s.read[3] && !s.refused;
    std::string text = std::string(ok ? "Sys:Load last state " : "Err:Load last state ") + u.summaryName +
                       (ok ? " OK (" : " FAILED (");
    const long double v[4] = {s.pos.X, s.pos.Y, s.pos.Z, s.pos.A};
    for (int i = 0; i < 4; ++i) {
        text += std::string(i ? " " : "") + kAxes[i] + "=";
        text += s.read[i] ? Mm(v[i]) : "not read";
    }
    Log.AddSysLog(text + ")", ok ? 0 : u.summaryCode);
}

// What a damaged file leaves: the first fault found in it (empty: none)
// and Ip1's axes it gave no position for.
struct FileFaults {
    std::string cause;
    std::string unrestored;
    void Note(const std::string& fault) {
        if (cause.empty()) cause = fault;
    }
};

// A file the program wrote holds a number for every axis of Ip1, each one a
// counter can hold; anything else was damaged after it was written. Its
// counters that did read are set all the same: the others stay as the unit
// has them, and the operator is told to home the machine.
void ReportDamagedLastState(const std::string& path, const FileFaults& faults) {
    ReportDamagedFile({.path = path,
                       .backup = LastStateBackupPath(),
                       .cause = faults.cause,
                       .keep = KeepBy::Move,
                       .goesOn = Msg(kMsgAxesNotHomed) + faults.unrestored,
                       .logCode = 5232});
}

}  // namespace

std::string LastStateBackupPath() { return LastStatePath() + ".bak"; }

std::string LastStatePath() {
    std::string dir = Glob.ProgDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + "Int/LastState-" + FileNamePart(Glob.ControllerId);
}

void SaveLastState() {
    ReadPositionToView(CurPosMm);
    if (Glob.ControllerId == kNoController) {
        Log.AddSysLog("Err:Save last state FAILED (no YKC connected)");
        return;
    }
    std::string text = std::string("Tolvex last state file\r\nTolvexVer=") + kProgVersion + "\r\n";
    text += PositionLines("Ip", CurPosMm);
    const bool ip2 = Fitted(1);
    const bool ip3 = Fitted(2);
    if (ip2) text += PositionLines("Ip2", PosIp2Mm);
    if (ip3) text += PositionLines("Ip3", PosIp3Mm);
    // The file before is the last good copy should the next start find this
    // one damaged; while a damaged one lies kept aside, the copy from before
    // it stays. A copy that failed is logged: the position written now
    // matters more.
    const std::string path = LastStatePath();
    if (const int kept = BackupBeforeSave(path, LastStateBackupPath()); kept != 0)
        Log.AddSysLog("Err:LastState backup FAILED ErCode:" + SystemErrorText(kept), 5143);
    // Written whole and renamed into place: an interrupted shut-down keeps
    // the previous file rather than a half-written one.
    const int err = ReplaceFileContent(path, text, true);
    if (err != 0) {
        Log.AddSysLog("Err:LastState write FAILED ErCode:" + SystemErrorText(err), 5143);
        ShowMsg(Msg(350), MkError, MbOk);
        return;
    }
    Log.AddSysLog("Sys:Save last state Ip OK (" + Values(CurPosMm));
    if (ip2) Log.AddSysLog("Sys:Save last state Ip2 OK (" + Values(PosIp2Mm));
    if (ip3) Log.AddSysLog("Sys:Save last state Ip3 OK (" + Values(PosIp3Mm));
}

void LoadLastState() {
    std::array<UnitState, 3> units{};
    if (Glob.ControllerId == kNoController) {
        Log.AddSysLog("Err:Load last state FAILED (no YKC connected)");
        return;
    }
    const std::string path = LastStatePath();
    if (!FileExists(path)) {
        Log.AddSysLog("Err:Load last state FAILED (file not found)", 5013);
        return;
    }
    std::vector<std::string> lines;
    const int err = ReadTextLines(path, lines, nullptr, kStoredFileMaxBytes);
    if (err != 0) {
        // Left in its place (a folder of its name, a file no one may read),
        // it would refuse every start's read and every end's write.
        Log.AddSysLog("Err:LastState load FAILED ErCode:" + SystemErrorText(err), 5122);
        ReportDamagedFile({.path = path,
                           .backup = LastStateBackupPath(),
                           .cause = SystemErrorMsg(err),
                           .keep = KeepBy::Move,
                           .goesOn = Msg(kMsgAxesNotHomed) + " X Y Z A",
                           .logCode = 5122,
                           .head = Msg(328) + ": " + path});
        return;
    }
    FileFaults faults;
    KeyFirstLines seen;
    std::array<bool, 4> twice{};
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string key, value;
        if (!SplitKeyValue(UpperCaseStr(lines[n]), key, value)) continue;
        int unit = 0, axis = 0;
        if (!KeyPlace(Trim(key), unit, axis)) continue;
        // The writer writes each axis once: the first position stays set,
        // but which one is the machine's is not known, so the axis is told
        // as not homed.
        if (const size_t first = seen.Seen(Trim(key), n + 1); first != 0) {
            faults.Note(DamagedValuesCause({KeyWrittenTwice(n + 1, lines[n], Trim(key), {}, first, lines[first - 1])}));
            if (unit == 0) twice[static_cast<size_t>(axis)] = true;
            continue;
        }
        const std::string where = Msg(455) + " " + std::to_string(n + 1) + ": " + Trim(lines[n]);
        long double mm = 0;
        // Every axis may stand below 0 (a machine homed elsewhere than at a
        // corner), so no sign rule: such a position is restored as well.
        if (ParseNumber(Trim(value), mm, 0, false) != 1) {
            faults.Note(where + " (" + Msg(515) + ")");
            continue;
        }
        if (!CounterHolds(CounterValue(unit, axis, mm))) faults.Note(where + " (" + Msg(517) + ")");
        UnitState& s = units[unit];
        AxisOf(s.pos, axis) = mm;
        s.read[axis] = true;
        RestoreCounter(unit, axis, mm, s);
    }
    for (int u = 0; u < 3; ++u) LogSummary(u, units[u]);
    std::string missing;
    for (int i = 0; i < 4; ++i) {
        const bool restored = units[0].read[i] && CounterHolds(CounterValue(0, i, AxisOf(units[0].pos, i)));
        if (!units[0].read[i]) missing += std::string(missing.empty() ? "" : ", ") + "IpLastPhysPos" + kAxes[i];
        if (!restored || twice[static_cast<size_t>(i)]) faults.unrestored += std::string(" ") + kAxes[i];
    }
    if (!missing.empty()) faults.Note(Msg(518) + " " + missing);
    if (!faults.cause.empty()) ReportDamagedLastState(path, faults);
}

}  // namespace tolvex
