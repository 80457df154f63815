#include "machine/session/LastState.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/AxisHelpers.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Numbers.h"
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

// Sets one counter. Ip1's Z counts opposite to the program's Z; Ip1's A
// has no counter of its own while it copies another axis.
void RestoreCounter(int unit, int axis, long double mm, UnitState& state) {
    if (!Fitted(unit)) return;
    if (unit == 0 && axis == 3 && AxisAFollowsAnother(AxisATypeInUse())) return;
    const long double sign = unit == 0 && axis == 2 ? -1 : 1;
    const std::string what = std::string("last state ") + kUnits[unit].addressName + " pos " + kAxes[axis];
    const long double count = sign * mm * StepsPerMm(unit)[axis];
    // A damaged value that no counter holds sets nothing: it would come back
    // as some other position.
    if (!(std::fabs(count) <= static_cast<long double>(std::numeric_limits<int32_t>::max()))) {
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

}  // namespace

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
    // Written whole and renamed into place: an interrupted shut-down keeps
    // the previous file rather than a half-written one.
    const int err = ReplaceFileContent(LastStatePath(), text, true);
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
    const int err = ReadTextLines(path, lines);
    if (err != 0) {
        Log.AddSysLog("Err:LastState load FAILED ErCode:" + SystemErrorText(err), 5122);
        ShowMsg(Msg(328), MkError, MbOk);
        return;
    }
    for (const std::string& line : lines) {
        std::string key, value;
        if (!SplitKeyValue(UpperCaseStr(line), key, value)) continue;
        int unit = 0, axis = 0;
        long double mm = 0;
        // Every axis may stand below 0 (a machine homed elsewhere than at a
        // corner), so no sign rule: such a position is restored as well.
        if (!KeyPlace(Trim(key), unit, axis) || ParseNumber(Trim(value), mm, 0, false) != 1) continue;
        UnitState& s = units[unit];
        AxisOf(s.pos, axis) = mm;
        s.read[axis] = true;
        RestoreCounter(unit, axis, mm, s);
    }
    for (int u = 0; u < 3; ++u) LogSummary(u, units[u]);
}

}  // namespace tolvex
