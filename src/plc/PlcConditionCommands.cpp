/*
 * Runs the PLC lines that test a condition or fill the case table. A handler returns false when
 * its argument does not fit. In test mode the IF handlers only report through PlcCmdResult, before
 * any wait, compare or change of the flags; in run mode they pass their result to OpenIf, which
 * opens the block. CASE leaves its type in RPlc.CaseType, and ENDCASE reads its values by that
 * type, so CASE has to run first.
 */
#include <string>

#include "app/AppState.h"
#include "app/Numbers.h"
#include "app/Operator.h"
#include "app/TextHelpers.h"
#include "comm/LinkState.h"
#include "comm/SendCommand.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "platform/Clock.h"
#include "plc/PlcCommands.h"
#include "plc/PlcKeywords.h"
#include "plc/PlcOperands.h"
#include "plc/PlcRecord.h"
#include "plc/PlcRun.h"

namespace tolvex {
namespace {

// Input reads of a wait are this far apart: the bus stays free for others
// and the window keeps working.
constexpr int kInputPollMs = 5;

// The order carries meaning: kinds from OpLe on are written with two characters, and the cutting
// of the operands relies on kind >= OpLe. 0 stays free for "no operator found".
enum CompareKind { OpEq = 1, OpLt, OpGt, OpLe, OpGe, OpNe };

bool Compare(long double a, int kind, long double b) {
    switch (kind) {
    case OpEq: return a == b;
    case OpLt: return a < b;
    case OpGt: return a > b;
    case OpLe: return a <= b;
    case OpGe: return a >= b;
    case OpNe: return a != b;
    }
    // A kind outside the list, such as 0, makes the condition fail.
    return false;
}

// Run mode: the block is open, and its lines run when the condition held.
void OpenIf(const TPlcRun& run, bool holds, const std::string& okTrace, const std::string& notTrace) {
    TRPlc& p = RPlc;
    PlcTrace(run.line);
    p.IfActive = 1;
    // Condition is only raised here; a test that fails leaves it as it was.
    if (holds) p.Condition = 1;
    PlcTrace(holds ? okTrace : notTrace);
}

bool IfTimeout(TPlcRun& run) {
    TRPlc& p = RPlc;
    if (p.TestMode) {
        PlcCmdResult(true, "", run);
        return true;
    }
    const bool holds = p.Expired != 0;
    // The test uses up the expiry: a second IF TIMEOUT holds only after Expired has been set
    // again.
    if (holds) p.Expired = p.AllowExpire = 0;
    OpenIf(run, holds, "Condition OK", "Condition not met");
    return true;
}

bool IfError(TPlcRun& run) {
    TRPlc& p = RPlc;
    if (p.TestMode) {
        PlcCmdResult(true, "", run);
        return true;
    }
    const bool holds = p.Error != 0;
    // A condition that holds also takes the error back, its texts included, so the same error does
    // not satisfy the next IF ERROR.
    if (holds) {
        p.Error = 0;
        p.ErrorText.clear();
        p.PendingError.clear();
    }
    OpenIf(run, holds, "Condition OK", "Condition not met");
    return true;
}

// "<in>:<state>" with the input 0..15 and the state 0..1.
bool InputAndState(TPlcRun& run, int& input, int& state) {
    // Without a colon the whole argument is read as the input, so a bad input number is reported
    // before the missing state. "3:1" gives input 3, state 1.
    const size_t colon = run.argument.find(':');
    if (!PlcIntArg(run.argument.substr(0, colon), input, run, run.keyword + " input num. not set", "Input num ", 0,
                   15, " out of range (0-15)"))
        return false;
    if (colon == std::string::npos) {
        RPlc.ErrorText = run.keyword + " state not set";
        return false;
    }
    return PlcIntArg(run.argument.substr(colon + 1), state, run, run.keyword + " state not set", "Input state ", 0, 1,
                     " out of range (0-1)");
}

bool IfInput(TPlcRun& run) {
    TRPlc& p = RPlc;
    if (p.Adr == 'N') {
        p.ErrorText = run.keyword + " adr not set";
        return false;
    }
    int input = 0, state = 0;
    if (!InputAndState(run, input, state)) return false;
    if (p.TestMode) {
        PlcCmdResult(true, "Input=" + std::to_string(input) + " State=" + std::to_string(state), run);
        return true;
    }
    const std::string adr(1, p.Adr);
    const uint64_t start = GetTickCount64ms();
    int reads = 0;
    bool met = false;
    // The inputs are read before the time is checked, so even a timeout of 0 gets one read, and a
    // match on the last read still counts. With 20 ms the wait ends at the first failed read at or
    // after 20 ms.
    for (;;) {
        const uint16_t word = ReadPlcUnitInputs(adr, 0);
        ++reads;
        // A word read while halted is not judged.
        if (Halted) break;
        // Input 3 of word 0x0008 gives (8 >> 3) & 1 = 1, which matches state 1.
        if (((word >> input) & 1) == static_cast<unsigned>(state)) {
            met = true;
            break;
        }
        const uint64_t elapsed = GetTickCount64ms() - start;
        if (HaltRequest || (p.Timeout <= 0 ? elapsed > 0 : elapsed >= static_cast<uint64_t>(p.Timeout))) break;
        DelayWithMessages(kInputPollMs);
    }
    // Taken before the command below, so the traced time covers the wait alone.
    const uint64_t elapsed = GetTickCount64ms() - start;
    // A failure here ends the line before OpenIf, so the block is not opened even if the input
    // matched.
    if (!IntrPending && p.Adr == Glob.IpAdr && SendCommand(adr + "D") != 0) {
        p.ErrorText = run.keyword + " init";
        return false;
    }
    OpenIf(run, met, "Condition OK in " + std::to_string(elapsed) + "ms RdCnt:" + std::to_string(reads),
           "Condition timeout expired (" + std::to_string(p.Timeout) + "ms)");
    return true;
}

bool IfHalted(TPlcRun& run) {
    TRPlc& p = RPlc;
    // The compare is exact: the argument has to arrive in upper case.
    if (run.argument != "TRUE" && run.argument != "FALSE") {
        p.ErrorText = run.keyword + " state (true/false) not set (" + run.argument + ")";
        return false;
    }
    if (p.TestMode) {
        PlcCmdResult(true, " State:" + run.argument, run);
        return true;
    }
    OpenIf(run, (run.argument == "TRUE") == MoveStopped, "Condition OK", "Condition not met");
    return true;
}

bool IfPanelActive(TPlcRun& run) {
    TRPlc& p = RPlc;
    int panel = 0;
    if (!PlcIntArg(run.argument, panel, run, run.keyword + " panel num not set", "Active panel num ", 0, 24,
                   " out of range (0-24)"))
        return false;
    if (p.TestMode) {
        PlcCmdResult(true, " Panel Active:" + run.argument, run);
        return true;
    }
    // The operator comes from the whole line, because the argument is read as the bare panel
    // number.
    OpenIf(run, Compare(UiMode, CompareOpKind(run.line), panel), "Condition OK", "Condition not met");
    return true;
}

bool IfValue(TPlcRun& run) {
    TRPlc& p = RPlc;
    int pos = 0;
    const int kind = CompareOpPos(run.argument, pos);
    if (kind == 0) {
        p.ErrorText = "Condition operand not set (=,<,>,<=,>=,<>)";
        return false;
    }
    // pos counts from 1. For "5<=7" it is 2: the left side is the first 1 character, the right
    // side starts at index 2 - 1 + 2 = 3.
    const std::string a = run.argument.substr(0, static_cast<size_t>(pos - 1));
    const std::string b = run.argument.substr(static_cast<size_t>(pos - 1 + (kind >= OpLe ? 2 : 1)));
    long double va = 0, vb = 0;
    std::string ta, tb;
    if (!PlcNumberArg(a, va, ta, run, a + " first number not found")) return false;
    if (!PlcNumberArg(b, vb, tb, run, b + " second number not found")) return false;
    if (p.TestMode) {
        PlcCmdResult(true, ta + " " + tb, run);
        return true;
    }
    OpenIf(run, Compare(va, kind, vb), "Condition OK", "Condition not met");
    return true;
}

bool Case(TPlcRun& run) {
    TRPlc& p = RPlc;
    // The index in this list becomes CaseType, which CaseValues switches on; reordering the names
    // changes how entries are read.
    const char* types[] = {"INPUT", "ADR", "TOOL.AKTNUM", "TOOL.LASTNUM"};
    int type = -1;
    for (int i = 0; i < 4; ++i)
        if (run.argument == types[i]) type = i;
    if (type < 0) {
        p.ErrorText = run.keyword + " case type not set";
        return false;
    }
    // Only INPUT needs a timeout, while the unit address is required for all four types.
    if (type == 0 && p.Timeout == 0) {
        p.ErrorText = run.keyword + " timeout not set";
        return false;
    }
    if (p.Adr == 'N') {
        p.ErrorText = run.keyword + " adr not set";
        return false;
    }
    PlcTraceOrReport(run, run.argument);
    p.CaseActive = 1;
    p.CaseType = static_cast<uint8_t>(type);
    return true;
}

// The values of one entry, by the block's type: "<in>:<state>", a unit
// number 0..7, or a tool number 0..64.
bool CaseValues(TPlcRun& run, const std::string& values, RPlcCase& entry) {
    const TRPlc& p = RPlc;
    switch (p.CaseType) {
    case 0: {
        // InputAndState reads its text from run.argument, so the values travel in a run of their
        // own; the keyword goes along for the error texts.
        TPlcRun cut;
        cut.keyword = run.keyword;
        cut.argument = values;
        return InputAndState(cut, entry.Value1, entry.Value2);
    }
    case 1:
        // "N" is the mark for no unit, so it is refused before the number is read.
        if (Trim(values) == "N") {
            RPlc.ErrorText = "Adr not aviable";
            return false;
        }
        return PlcIntArg(values, entry.Value1, run, "Adr not aviable", "Adr ", 0, 7, " out of range (0-7)");
    default: {
        const std::string name = p.CaseType == 2 ? "Tool.AktNum " : "Tool.LastNum ";
        return PlcIntArg(values, entry.Value1, run, name + "not set", name, 0, 64, " out of range (0-64)");
    }
    }
}

// One entry "<command><op><values>"; a full table refuses the entry.
bool EndCase(TPlcRun& run) {
    TRPlc& p = RPlc;
    if (p.TestMode) {
        PlcCmdResult(true, run.argument, run);
        return true;
    }
    int pos = 0;
    const int kind = CompareOpPos(run.argument, pos);
    if (kind == 0) {
        p.ErrorText = "Command not set=" + run.argument;
        return false;
    }
    if (p.CaseCount >= kPlcCaseEntries) {
        p.ErrorText = run.keyword + " case table full (1-64)";
        return false;
    }
    // Filled locally first: values that do not read leave the table, its count and CaseActive
    // untouched. With type INPUT, "GO=3:1" gives Command "GO", Value1 3 and Value2 1.
    RPlcCase entry;
    entry.Command = UpperCaseStr(run.argument.substr(0, static_cast<size_t>(pos - 1)));
    const size_t valuesAt = static_cast<size_t>(pos - 1 + (kind >= OpLe ? 2 : 1));
    if (!CaseValues(run, run.argument.substr(valuesAt), entry)) return false;
    PlcTrace(run.line);
    p.CaseActive = 0;
    // Counted up before storing, so entries start at index 1 and the last one lies at index
    // kPlcCaseEntries, which the table must hold.
    ++p.CaseCount;
    p.CaseTable[static_cast<size_t>(p.CaseCount)] = entry;
    return true;
}

}  // namespace

// The handlers are local to this unit, so a new one can be reached only through a line here.
void RegisterPlcConditionCommands() {
    RegisterPlcCommand("IF TIMEOUT", IfTimeout);
    RegisterPlcCommand("IF ERROR", IfError);
    RegisterPlcCommand("IF INPUT", IfInput);
    RegisterPlcCommand("IF HALTED", IfHalted);
    RegisterPlcCommand("IF PANELACTIVE", IfPanelActive);
    RegisterPlcCommand("IF VALUE", IfValue);
    RegisterPlcCommand("CASE", Case);
    RegisterPlcCommand("ENDCASE", EndCase);
}

}  // namespace tolvex
