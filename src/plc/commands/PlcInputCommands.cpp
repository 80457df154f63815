#include <string>
#include <utility>
#include <vector>

#include "comm/link/SendCommand.h"
#include "machine/io/SpindleWaits.h"
#include "plc/commands/PlcCommands.h"
#include "plc/commands/PlcInputWait.h"
#include "plc/PlcKeywords.h"
#include "plc/commands/PlcOperands.h"
#include "config/records/PlcRecord.h"
#include "plc/PlcRun.h"

namespace tolvex {
namespace {

// The condition waits need the unit and a time-out.
bool WaitSettings(const TPlcRun& run) {
    const TRPlc& p = RPlc;
    if (p.Adr == 'N') return PlcFail(run.keyword + " adr not set");
    if (p.Timeout == 0) return PlcFail(run.keyword + " timeout not set");
    return true;
}

// The end of a condition wait: met, the line is done; run out of time, the
// expiry waits for the next line (an IF TIMEOUT takes it), and `expiredOk`
// tells whether the line itself still succeeds.
bool EndWait(const TPlcRun& run, const PlcInputWaitEnd& end, bool expiredOk) {
    TRPlc& p = RPlc;
    if (!PlcClearAfterWait(run)) return false;
    if (end.met) {
        PlcTrace(PlcWaitMetText(end));
        return true;
    }
    p.Expired = 1;
    PlcTrace(PlcWaitExpiredText(p.Timeout));
    return expiredOk;
}

// INPUT=<in>:<state>: waits until the input shows the state.
bool Input(TPlcRun& run) {
    if (!WaitSettings(run)) return false;
    int input = 0, state = 0;
    if (!PlcInputAndState(run.argument, run, input, state)) return false;
    if (RPlc.TestMode) {
        PlcCmdResult(true, "Input=" + std::to_string(input) + " State=" + std::to_string(state), run);
        return true;
    }
    PlcTrace(run.line);
    const PlcInputWaitEnd end = WaitPlcInputs(PlcInputPart(input), RPlc.Timeout, [&](uint16_t word) {
        return ((word >> input) & 1u) == static_cast<unsigned>(state);
    });
    return EndWait(run, end, false);
}

// The pairs of M-INPUT as one mask of the inputs named and the levels they
// must show; a later pair for the same input wins.
bool InputPairs(std::string text, TPlcRun& run, uint16_t& named, uint16_t& levels, std::string& report) {
    named = levels = 0;
    while (text.find(':') != std::string::npos) {
        const size_t comma = text.find(',');
        const std::string pair = text.substr(0, comma);
        text = comma == std::string::npos ? std::string() : text.substr(comma + 1);
        int input = 0, state = 0;
        if (!PlcInputAndState(pair, run, input, state)) return false;
        const auto bit = static_cast<uint16_t>(1u << input);
        named |= bit;
        levels = static_cast<uint16_t>(state ? levels | bit : levels & ~bit);
        report += "Input=" + std::to_string(input) + " State=" + std::to_string(state) + ", ";
    }
    return true;
}

// M-INPUT=<in>:<state>,<in>:<state>,...: waits until every input named
// shows its state. A time-out is no failure of the line itself.
bool MultiInput(TPlcRun& run) {
    TRPlc& p = RPlc;
    if (!WaitSettings(run)) return false;
    std::string text = run.argument;
    if (text.find("P[") != std::string::npos) {
        long double value = 0;
        std::string expanded, rest = text;
        if (!EvalPlcOperand('/', rest, value, expanded, run)) return false;
        p.ErrorText.clear();
        text.clear();
        for (char c : expanded)
            if (c != ']') text += c;
        for (size_t at = text.find("P["); at != std::string::npos; at = text.find("P[")) text.erase(at, 2);
    }
    uint16_t named = 0, levels = 0;
    std::string report;
    if (!InputPairs(text, run, named, levels, report)) return false;
    if (p.TestMode) {
        PlcCmdResult(true, report, run);
        return true;
    }
    PlcTrace(run.line);
    const PlcInputWaitEnd end =
        WaitPlcInputs(0, p.Timeout, [&](uint16_t word) { return ((word ^ levels) & named) == 0; });
    return EndWait(run, end, true);
}

// INPUTCNT=<in>:<count>: waits until the input has changed `count` times
// in the direction CntEdge names; the first reading is the starting level.
bool InputCount(TPlcRun& run) {
    TRPlc& p = RPlc;
    if (!WaitSettings(run)) return false;
    const size_t colon = run.argument.find(':');
    int input = 0, count = 0;
    if (!PlcIntArg(run.argument.substr(0, colon), input, run, run.keyword + " input num. not set", "Input num ", 0,
                   15, " out of range (0-15)"))
        return false;
    if (colon == std::string::npos) return PlcFail(run.keyword + " count not set");
    if (!PlcIntArg(run.argument.substr(colon + 1), count, run, run.keyword + " count not set", "Input count ", 0,
                   9999, " out of range (0-9999)"))
        return false;
    if (p.CntEdge < -1 || p.CntEdge > 1) return PlcFail(run.keyword + " Counter edge not set");
    if (p.TestMode) {
        PlcCmdResult(true, "Input=" + std::to_string(input) + " Count=" + std::to_string(count), run);
        return true;
    }
    PlcTrace(run.line);
    const int edge = p.CntEdge;
    int level = -1, counted = 0;
    const PlcInputWaitEnd end = WaitPlcInputs(PlcInputPart(input), p.Timeout, [&](uint16_t word) {
        const int now = (word >> input) & 1;
        if (level >= 0 && now != level && (edge == -1 || now == edge)) ++counted;
        level = now;
        return counted >= count;
    });
    return EndWait(run, end, false);
}

bool CntEdge(TPlcRun& run) {
    TRPlc& p = RPlc;
    const std::pair<const char*, int> edges[] = {{"ALL", -1},   {"-1", -1},     {"RISING", 1},
                                                 {"1", 1},      {"FALLING", 0}, {"0", 0}};
    p.CntEdge = -2;
    for (const auto& [name, edge] : edges)
        if (run.argument == name) p.CntEdge = edge;
    if (p.CntEdge == -2) return PlcFail(run.keyword + " invalid edge value (All,Rising,Falling or -1,1,0)");
    PlcTraceOrReport(run, run.argument);
    return true;
}

// Deletes the addressed unit's move buffer. Without a unit there is nobody
// to send to: a line to the not-set address would only wait out the link's
// time-outs.
bool ClearIntr(TPlcRun& run) {
    const TRPlc& p = RPlc;
    if (p.TestMode) {
        PlcCmdResult(true, "", run);
        return true;
    }
    if (p.Adr == 'N' || PlcSendCommand(std::string(1, p.Adr) + "D") != 0) return false;
    PlcTrace(run.line);
    return true;
}

// WAITSPINDLESTOP / WAITSPINDLESTART: what is left of the run-down or
// run-up time since the spindle was switched.
bool WaitSpindle(TPlcRun& run) {
    const bool stop = run.keyword == "WAITSPINDLESTOP";
    const std::string done = stop ? "Spindle stopped" : "Spindle started";
    if (RPlc.TestMode) {
        PlcCmdResult(true, "", run);
        PlcTrace(done);
        return true;
    }
    if (!(stop ? WaitSpindleRunDown() : WaitSpindleRunUp())) return PlcFail(run.keyword + " dwell halted");
    PlcTrace(done);
    return true;
}

}  // namespace

void RegisterPlcInputCommands() {
    RegisterPlcCommand("INPUT", Input);
    RegisterPlcCommand("M-INPUT", MultiInput);
    RegisterPlcCommand("INPUTCNT", InputCount);
    RegisterPlcCommand("CNTEDGE", CntEdge);
    RegisterPlcCommand("CLEARINTR", ClearIntr);
    RegisterPlcCommand("WAITSPINDLESTOP", WaitSpindle);
    RegisterPlcCommand("WAITSPINDLESTART", WaitSpindle);
}

}  // namespace tolvex
