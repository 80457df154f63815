#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "config/Glob.h"
#include "machine/InputWords.h"
#include "machine/io/IpOutputs.h"
#include "machine/OutputStates.h"
#include "config/records/OutputSettings.h"
#include "machine/SpindleSeam.h"
#include "machine/moves/SystemOutputs.h"
#include "plc/commands/PlcCommands.h"
#include "plc/PlcKeywords.h"
#include "config/records/PlcRecord.h"
#include "plc/PlcRun.h"
#include "machine/PlcSeam.h"

namespace tolvex {
namespace {

// The general outputs OUT1..OUT24 are system outputs 16..39.
constexpr int kFirstGeneralOutput = 15;
constexpr int kGeneralOutputs = 24;

// A named output of Ip1: its routine, the code under which the axis-disable
// output may share it (0: never), its PLC events, and whether it starts the
// spindle (at the line's speed).
struct NamedOutput {
    const char* name;
    bool (*change)();
    uint8_t sharedCode;
    int before;
    int after;
    bool spindleStart = false;
};

bool LaserOn() { return SetLaserOn(true); }
bool AirblowOn() { return SetAirblowOn(true); }
bool CoolantOn() { return SetCoolantOn(true); }
bool SpindleCw() { return SpindleControl(SpindleCW, 1); }
bool SpindleCcw() { return SpindleControl(SpindleCCW, 1); }
bool SpindleStop() { return SpindleControl(SpindleOff, 1); }

const NamedOutput kNamedOutputs[] = {
    {"MCOVERON", SetMCoverOn, 4, 36, 37},        {"MCOVEROFF", SetMCoverOff, 4, 38, 39},
    {"TCOVERON", SetTCoverOn, 6, 40, 41},        {"TCOVEROFF", SetTCoverOff, 6, 42, 43},
    {"TCLAMPON", SetTClampOn, 5, 32, 33},        {"TCLAMPOFF", SetTClampOff, 5, 34, 35},
    {"LASERON", LaserOn, 1, 28, 29},             {"LASEROFF", SetLaserOff, 1, 30, 31},
    {"AIRBLOWON", AirblowOn, 3, 24, 25},         {"AIRBLOWOFF", SetAirblowOff, 3, 26, 27},
    {"COOLANTON", CoolantOn, 2, 20, 21},         {"COOLANTOFF", SetCoolantOff, 2, 22, 23},
    {"SPINDLECWON", SpindleCw, 0, 12, 13, true}, {"SPINDLECCWON", SpindleCcw, 0, 14, 15, true},
    {"SPINDLEOFF", SpindleStop, 0, 16, 17},
};

const NamedOutput* FindNamed(const std::string& name) {
    for (const NamedOutput& o : kNamedOutputs)
        if (name == o.name && (o.sharedCode == 0 || o.sharedCode != OutputSettings.AxisDisableAlter)) return &o;
    return nullptr;
}

bool IsDio(char adr) {
    for (int n = 1; n <= 3; ++n)
        if (DioAddress(n) == adr) return true;
    return false;
}

// "OUT" n "ON" / "OUT" n "OFF" with n 1..24; 0 for any other name.
int GeneralOutput(const std::string& name, bool& on) {
    if (name.rfind("OUT", 0) != 0) return 0;
    std::string number = name.substr(3);
    if (number.size() > 3 && number.compare(number.size() - 3, 3, "OFF") == 0) {
        on = false;
        number.resize(number.size() - 3);
    } else if (number.size() > 2 && number.compare(number.size() - 2, 2, "ON") == 0) {
        on = true;
        number.resize(number.size() - 2);
    } else {
        return 0;
    }
    if (number.empty() || number.size() > 2 || number.find_first_not_of("0123456789") != std::string::npos) return 0;
    const int n = std::stoi(number);
    return n >= 1 && n <= kGeneralOutputs ? n : 0;
}

// The spindle runs for the line at the line's speed, without the operator's
// override; both are put back afterwards.
bool RunNamed(const NamedOutput& o, TPlcRun& run) {
    const bool starts = o.spindleStart;
    const long double savedOverride = SpindleOverride, savedSpeed = ProgSpindleSpeed;
    if (starts) {
        SpindleOverride = 1.0L;
        ProgSpindleSpeed = static_cast<long double>(TruncFloat(RPlc.Speed));
    }
    bool done = true;
    if (RPlc.TestMode) {
        PlcCmdResult(true, "", run);
        // The output's events are tested with the line.
        RunPlcEvent(o.before);
        RunPlcEvent(o.after);
    } else {
        PlcTrace(run.line);
        // The routine offers its own retry dialog and halt; what it still
        // could not switch fails the line, catchable by an IF ERROR.
        done = o.change();
        // A start that failed after the spindle was switched on (its run-up
        // cut short by a halt or an interrupt, its closing event ended by
        // the operator) would leave it turning behind the failed event,
        // where no job's end stops it: it is stopped the usual way.
        if (!done && starts && OutputStates.SpindleOn) {
            Log.AddSysLog("Sys:Plc spindle start failed, spindle stopped", 0);
            SpindleControl(SpindleOff, 1);
        }
    }
    if (starts) {
        SpindleOverride = savedOverride;
        ProgSpindleSpeed = savedSpeed;
    }
    TRPlc& p = RPlc;
    if (!done) {
        p.PendingError.clear();
        p.Error = 1;
        return PlcFail(run.keyword + "=" + o.name + " FAILED");
    }
    // A failed event of the output that the operator let pass leaves this
    // event nothing to take up.
    if (!RPlc.TestMode) {
        p.Error = 0;
        p.ErrorText.clear();
        p.PendingError.clear();
    }
    return true;
}

bool Output(TPlcRun& run) {
    TRPlc& p = RPlc;
    if (p.Adr == 'N') return PlcFail(run.keyword + "adr not set");
    std::string name = run.argument;
    if (const size_t blank = name.find(' '); blank != std::string::npos) name.erase(blank, 1);
    if (p.Adr == Glob.IpAdr) {
        if (const NamedOutput* o = FindNamed(name)) {
            if (o->spindleStart && p.Speed == 0) return PlcFail(run.keyword + " Spindle RPM not set");
            return RunNamed(*o, run);
        }
    }
    bool on = false;
    const int n = IsDio(p.Adr) ? GeneralOutput(name, on) : 0;
    if (n == 0) return PlcFail("Unknown output=" + name + " on Adr=" + p.Adr);
    if (p.TestMode) {
        PlcCmdResult(true, "", run);
        return true;
    }
    PlcTrace(run.line);
    // A byte the unit did not take leaves the output as it was.
    if (SetSystemOutput(kFirstGeneralOutput + n, on ? 1 : 0)) return true;
    p.Error = 1;
    return PlcFail(run.keyword + " COM error");
}

}  // namespace

void RegisterPlcOutputCommands() { RegisterPlcCommand("OUTPUT", Output); }

}  // namespace tolvex
