#include <string>

#include "base/Numbers.h"
#include "base/Operator.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "machine/io/MachineButtons.h"
#include "plc/commands/PlcCommands.h"
#include "plc/PlcKeywords.h"
#include "config/records/PlcRecord.h"
#include "plc/PlcRun.h"
#include "machine/PlcSeam.h"

namespace tolvex {

namespace {

constexpr int kUserEventBase = 228;

// ADR: the unit addressed by the following commands, and its identity, which
// decides how its inputs are read.
bool Adr(TPlcRun& run) {
    TRPlc& p = RPlc;
    long double value = 0;
    std::string text;
    // A unit letter is no unit number: it has no slot for its identity.
    if (!PlcNumberArg(run.argument, value, text, run, "Adr not present=" + run.argument))
        return PlcFail("Adr not present=" + run.argument);
    const int64_t unit = TruncFloat(value);
    if (text.empty() || text[0] == 'N' || unit < 0 || unit >= kPlcUnitIdents)
        return PlcFail("Adr not present=" + run.argument);
    p.Adr = text[0];
    if (PlcSendCommand(std::string(1, p.Adr) + "?") != 0) return PlcFail("\"" + run.keyword + p.Adr + "\" not responding");
    p.PlcUnitIdent[static_cast<size_t>(unit)] = LastAnswer.size() > 2 ? LastAnswer.substr(2) : std::string();
    PlcTraceOrReport(run, text);
    return true;
}

bool Speed(TPlcRun& run) {
    long double value = 0;
    std::string text;
    if (!PlcNumberArg(run.argument, value, text, run, run.keyword + " speed not set")) return false;
    RPlc.Speed = value;
    PlcTraceOrReport(run, text);
    return true;
}

bool Timeout(TPlcRun& run) {
    long double value = 0;
    std::string text;
    if (!PlcNumberArg(run.argument, value, text, run, run.keyword + " timeout not set")) return false;
    RPlc.Timeout = static_cast<int32_t>(TruncFloat(value));
    PlcTraceOrReport(run, text);
    return true;
}

// Nothing cuts the wait short; the window keeps working meanwhile.
bool Sleep(TPlcRun& run) {
    long double value = 0;
    std::string text;
    if (!PlcNumberArg(run.argument, value, text, run, run.keyword + " time not set")) return false;
    if (RPlc.TestMode) {
        PlcCmdResult(true, text, run);
        return true;
    }
    PlcTrace(run.line);
    DelayWithMessages(static_cast<int>(TruncFloat(value)));
    return true;
}

// A failed call is catchable by an IF ERROR on the next line. What the
// called event left pending was its own and ended with it.
bool CallFailed(int n) {
    TRPlc& p = RPlc;
    p.ErrorText = " PLC FAILED, event=" + std::to_string(n);
    p.PendingError.clear();
    p.Error = 1;
    return false;
}

// The event number a call names, traced or reported as it ran.
bool EventNumberArg(TPlcRun& run, int& n) {
    long double value = 0;
    std::string text;
    if (!PlcNumberArg(run.argument, value, text, run, " event num not set.")) return false;
    n = static_cast<int>(TruncFloat(value));
    PlcTraceOrReport(run, text);
    return true;
}

bool Plc(TPlcRun& run) {
    int n = 0;
    if (!EventNumberArg(run, n)) return false;
    if (RunPlcEvent(n)) return true;
    return CallFailed(n);
}

// Runs the event until it passes, the operator ignores its failure or ends
// it; false only for the end.
bool RunWithRetry(int event, const std::string& heading) {
    for (;;) {
        if (RunPlcEvent(event)) return true;
        bool ended = false;
        if (PlcAskRetry(event, heading, ended)) continue;
        if (ended) return false;
        // A failure let pass leaves the caller nothing to catch.
        RPlc.Error = 0;
        RPlc.PendingError.clear();
        RPlc.ErrorText.clear();
        return true;
    }
}

bool PlcUser(TPlcRun& run) {
    int n = 0;
    if (!EventNumberArg(run, n)) return false;
    if (RunWithRetry(kUserEventBase + n, "Uživatelská událost" + std::to_string(n))) return true;
    return CallFailed(n);
}

bool RunPlc(TPlcRun& run) {
    TRPlc& p = RPlc;
    if (run.argument != "TRUE" && run.argument != "FALSE") return PlcFail(" value TRUE or FALSE not set");
    PlcTraceOrReport(run, run.argument);
    p.RunPlc = run.argument == "TRUE";
    return true;
}

// ENABUSRPLCBTN and DISABUSRPLCBTN arm or disarm a user PLC button after
// its event; in test mode too, with the event run in test mode. Arming is
// the button's enabled state itself, the one the main window's
// UsrPlcBtnEnab sets and its save and restore keep, so an armed button is
// served by the polls.
bool UserButton(TPlcRun& run) {
    const bool enable = run.keyword == "ENABUSRPLCBTN";
    int n = 0;
    if (!PlcIntArg(run.argument, n, run, " PlcUsrBtn num not set.", "", 1, UsrPlcButtonCount,
                   " PlcUsrBtn out of range (1-16)"))
        return false;
    if (Glob.InputUsrPlc[static_cast<size_t>(n)] == 0) return PlcFail(" PlcUsrBtn" + std::to_string(n) + " not used");
    const int event = enable ? UsrPlcBtnOnEvent(n) : UsrPlcBtnOffEvent(n);
    const std::string heading =
        (enable ? "Chyba aktivace uživ. tl. PLC" : "Chyba deaktivace uživ. tl. PLC") + std::to_string(n);
    if (!RunWithRetry(event, heading)) return CallFailed(n);
    SetButtonState(UserPlcButton(n), enable);
    return true;
}

}  // namespace

void RegisterPlcSettingsCommands() {
    RegisterPlcCommand("ADR", Adr);
    RegisterPlcCommand("SPEED", Speed);
    RegisterPlcCommand("TIMEOUT", Timeout);
    RegisterPlcCommand("SLEEP", Sleep);
    RegisterPlcCommand("PLC", Plc);
    RegisterPlcCommand("PLCUSER", PlcUser);
    RegisterPlcCommand("RUNPLC", RunPlc);
    RegisterPlcCommand("ENABUSRPLCBTN", UserButton);
    RegisterPlcCommand("DISABUSRPLCBTN", UserButton);
}

}  // namespace tolvex
