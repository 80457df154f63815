#include <array>
#include <string>

#include "base/Numbers.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/moves/PositionView.h"
#include "machine/Positions.h"
#include "machine/moves/ShowPosition.h"
#include "machine/states/ActivityStates.h"
#include "plc/commands/PlcCommands.h"
#include "plc/PlcKeywords.h"
#include "plc/commands/PlcOperands.h"
#include "config/records/PlcRecord.h"
#include "plc/PlcRun.h"
#include "plc/PlcVariables.h"

namespace tolvex {
namespace {

const char kAxisLetters[] = "XYZA";

// 0 Ip1, 1 Ip2, 2 Ip3; -1 for any other unit.
int MotionUnit(char adr) {
    if (adr == Glob.IpAdr) return 0;
    if (adr == Glob.Ip2Adr) return 1;
    if (adr == Glob.Ip3Adr) return 2;
    return -1;
}

// Only the named axis homes: the unit's other homing flags are cleared for
// the homing and put back afterwards, whatever its outcome. One axis homed
// does not home a machine whose homing failed.
bool HomeOneAxis(int unit, size_t axis) {
    Flags4& flags = Glob.UseRefer[static_cast<size_t>(unit)];
    const Flags4 saved = flags;
    const bool failedBefore = HomingFailed;
    for (size_t a = 0; a < 4; ++a)
        if (a != axis) flags[a] = 0;
    const bool ok = RunMachineReference(unit);
    flags = saved;
    if (ok && failedBefore) {
        // The homing's own return to idle showed Ready; it is not.
        HomingFailed = true;
        SetStateReady();
    }
    return ok;
}

// HOMEAXIS=X, Y, Z, A, or ALL (Ip1 only): homes the addressed interpolator.
bool HomeAxis(TPlcRun& run) {
    TRPlc& p = RPlc;
    if (p.Adr == 'N') return PlcFail(run.keyword + " adr not set");
    std::string axis = run.argument;
    if (!PlcExpandText(axis)) return false;
    const int unit = MotionUnit(p.Adr);
    if (unit < 0) return PlcFail(std::string("Adr:") + p.Adr + " is not a motion unit");
    const size_t letter = axis.size() == 1 ? std::string(kAxisLetters).find(axis[0]) : std::string::npos;
    if (p.TestMode) {
        if (letter == std::string::npos && axis != "ALL") return PlcFail("Axis " + axis + " is not a valid axis");
        PlcCmdResult(true, "Homing axis " + axis, run);
        return true;
    }
    if (axis == "ALL" && unit == 0) {
        if (!RunMachineReference(0)) return PlcFail("Homing all axis FAILED");
    } else if (letter == std::string::npos) {
        return PlcFail("Axis:" + axis + " is not a valid axis");
    } else if (!Glob.UseRefer[static_cast<size_t>(unit)][letter]) {
        return PlcFail("Homing of axis " + axis + " is off");
    } else if (!HomeOneAxis(unit, letter)) {
        return PlcFail("Homing axis " + axis + " FAILED");
    }
    PlcTrace("Homing OK");
    return true;
}

// SETYKCPOS: the axes named take these coordinates where Ip1 stands now.
// The unit counts Z the other way round.
bool SetYkcPos(TPlcRun& run) {
    TRPlc& p = RPlc;
    const std::string& kw = run.keyword;
    if (p.Adr == 'N') return PlcFail(kw + " adr not set");
    if (p.Adr != Glob.IpAdr) return PlcFail(kw + " only for Ip units");
    AxisPos4 words;
    std::array<bool, 4> given{};
    if (!ParsePlcAxes(run.argument, words, run, &given))
        return PlcFail(p.ErrorText.empty() ? kw + " no Coords" : p.ErrorText);
    const std::array<long double, 4> now = {CurPosMm.X, CurPosMm.Y, CurPosMm.Z, CurPosMm.A};
    const std::array<long double, 4> wanted = {words.X, words.Y, words.Z, words.A};
    std::array<long double, 4> target = now;
    for (size_t a = 0; a < 4; ++a)
        if (given[a]) target[a] = wanted[a];
    if (p.TestMode) {
        // A dry test leaves the machine's coordinates alone.
        PlcCmdResult(true,
                     "X=" + PlcFullFloat(target[0]) + " Y=" + PlcFullFloat(target[1]) + " Z=" +
                         PlcFullFloat(target[2]) + " A=" + PlcFullFloat(target[3]),
                     run);
        return true;
    }
    const std::string ip(1, Glob.IpAdr);
    for (size_t a = 0; a < 4; ++a) {
        if (target[a] == now[a]) continue;
        int64_t n = TruncFloat(target[a] * Glob.StepsPerMmIp1[a]);
        if (a == 2) n = -n;
        if (SendCommand(ip + "N" + kAxisLetters[a] + std::to_string(n)) != 0) return PlcFail(kw + " COM error");
    }
    // The next block starts from where the unit now says it stands.
    if (ReadPositionToView(CurPosMm)) CurSteps = LastReadSteps;
    ShowPosition();
    PlcTrace(run.line);
    return true;
}

}  // namespace

void RegisterPlcAxisCommands() {
    RegisterPlcCommand("HOMEAXIS", HomeAxis);
    RegisterPlcCommand("SETYKCPOS", SetYkcPos);
}

}  // namespace tolvex
