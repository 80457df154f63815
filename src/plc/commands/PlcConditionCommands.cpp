/*
 * Evaluates the conditions of the PLC's IF lines and collects the entries of its CASE block. In
 * run mode an IF handler works out whether its condition holds and hands the answer to OpenIf,
 * which records it in RPlc; in test mode it only reports. CASE has to come before ENDCASE, because
 * the type it stores in RPlc.CaseType decides how ENDCASE reads its values before adding them to
 * the case table.
 */
#include <string>

#include "base/AppState.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "machine/MachineFlags.h"
#include "plc/commands/PlcCommands.h"
#include "plc/commands/PlcInputWait.h"
#include "plc/PlcKeywords.h"
#include "plc/commands/PlcOperands.h"
#include "config/records/PlcRecord.h"
#include "plc/PlcRun.h"

namespace tolvex {
namespace {

// The order matters: kinds from OpLe on are the two-character operators, and the argument
// splitting below relies on `kind >= OpLe` for the operator's length. 0 stays free for "no
// operator found".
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
    // A kind outside the enum, 0 included, never holds.
    return false;
}

// Run mode: the block is open, and its lines run when the condition held.
void OpenIf(const TPlcRun& run, bool holds, const std::string& okTrace, const std::string& notTrace) {
    // Condition is only raised here, never lowered: a condition that does not hold opens the block
    // and leaves the flag as it was.
    TRPlc& p = RPlc;
    PlcTrace(run.line);
    p.IfActive = 1;
    if (holds) p.Condition = 1;
    PlcTrace(holds ? okTrace : notTrace);
}

bool IfTimeout(TPlcRun& run) {
    TRPlc& p = RPlc;
    if (p.TestMode) {
        PlcCmdResult(true, "", run);
        return true;
    }
    // The expiry is used up by the IF that finds it, so a second IF TIMEOUT does not hold until
    // another wait expires.
    const bool holds = p.Expired != 0;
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
    // Taking the error also clears both of its texts; otherwise the handled error's text would
    // still stand in RPlc for the lines that follow.
    if (holds) {
        p.Error = 0;
        p.ErrorText.clear();
        p.PendingError.clear();
    }
    OpenIf(run, holds, "Condition OK", "Condition not met");
    return true;
}

bool IfInput(TPlcRun& run) {
    TRPlc& p = RPlc;
    if (p.Adr == 'N') return PlcFail(run.keyword + " adr not set");
    int input = 0, state = 0;
    if (!PlcInputAndState(run.argument, run, input, state)) return false;
    if (p.TestMode) {
        PlcCmdResult(true, "Input=" + std::to_string(input) + " State=" + std::to_string(state), run);
        return true;
    }
    // Unlike the INPUT command, this needs no time-out set, and running out of time is simply a
    // condition not met: Expired is not raised.
    const PlcInputWaitEnd end = WaitPlcInputs(PlcInputPart(input), p.Timeout, [&](uint16_t word) {
        // The shift uses the full input number, not the place within its byte: input 10 is read
        // with part 2 and tested at bit 10, so a word of 0x0400 shows state 1.
        return ((word >> input) & 1u) == static_cast<unsigned>(state);
    });
    // A refused buffer delete fails the line before any block is opened.
    if (!PlcClearAfterWait(run)) return false;
    OpenIf(run, end.met, PlcWaitMetText(end), PlcWaitExpiredText(p.Timeout));
    return true;
}

bool IfHalted(TPlcRun& run) {
    TRPlc& p = RPlc;
    if (run.argument != "TRUE" && run.argument != "FALSE")
        return PlcFail(run.keyword + " state (true/false) not set (" + run.argument + ")");
    if (p.TestMode) {
        PlcCmdResult(true, " State:" + run.argument, run);
        return true;
    }
    // Holds when the wanted state equals the flag, so FALSE is met while MoveStopped is false.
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
    // The operator is read from the whole line, the number from the argument. UiMode is the left
    // side: with < and 5, mode 4 holds and mode 5 does not.
    OpenIf(run, Compare(UiMode, CompareOpKind(run.line), panel), "Condition OK", "Condition not met");
    return true;
}

bool IfValue(TPlcRun& run) {
    TRPlc& p = RPlc;
    int pos = 0;
    const int kind = CompareOpPos(run.argument, pos);
    if (kind == 0) return PlcFail("Condition operand not set (=,<,>,<=,>=,<>)");
    // `pos` counts from 1. For "12<=7" it is 3 and the kind is OpLe, so the left part is the first
    // 2 characters, "12", and the right part starts at index 2 + 2 = 4, "7".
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
    const char* types[] = {"INPUT", "ADR", "TOOL.AKTNUM", "TOOL.LASTNUM"};
    int type = -1;
    // The index in `types` becomes CaseType, which CaseValues switches on, so the two must be
    // changed together.
    for (int i = 0; i < 4; ++i)
        if (run.argument == types[i]) type = i;
    if (type < 0) return PlcFail(run.keyword + " case type not set");
    if (type == 0 && p.Timeout == 0) return PlcFail(run.keyword + " timeout not set");
    if (p.Adr == 'N') return PlcFail(run.keyword + " adr not set");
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
    case 0:
        return PlcInputAndState(values, run, entry.Value1, entry.Value2);
    case 1:
        // 'N' is the mark for an address not set, so it is refused before the number check.
        if (Trim(values) == "N") return PlcFail("Adr not aviable");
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
    // Everything is checked before RPlc changes, so a refused entry leaves the table, its count
    // and the open block as they were.
    int pos = 0;
    const int kind = CompareOpPos(run.argument, pos);
    if (kind == 0) return PlcFail("Command not set=" + run.argument);
    if (p.CaseCount >= kPlcCaseEntries) return PlcFail(run.keyword + " case table full (1-64)");
    RPlcCase entry;
    entry.Command = UpperCaseStr(run.argument.substr(0, static_cast<size_t>(pos - 1)));
    // The operator only separates command from values and is not stored. "M3=2" has it at position
    // 3, giving command "M3" and values from index 3, "2".
    const size_t valuesAt = static_cast<size_t>(pos - 1 + (kind >= OpLe ? 2 : 1));
    if (!CaseValues(run, run.argument.substr(valuesAt), entry)) return false;
    PlcTrace(run.line);
    p.CaseActive = 0;
    // Counting up first puts the first entry in slot 1. The last one lands at index
    // kPlcCaseEntries, so the table needs a slot beyond that number of entries.
    ++p.CaseCount;
    p.CaseTable[static_cast<size_t>(p.CaseCount)] = entry;
    return true;
}

}  // namespace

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
