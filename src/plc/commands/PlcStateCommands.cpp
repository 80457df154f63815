/*
 * Gives PLC scripts commands to write a variable, accept a state line and dump the interpreter's
 * nested levels. The handlers get the running event in TPlcRun, take their operands from
 * run.argument and share the RPlc record with the event runner, which reads ErrorText after a line
 * to decide whether the event goes on. RegisterPlcStateCommands ties each keyword to its handler,
 * so it has to run before scripts use them.
 */
#include <string>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "platform/FileOps.h"
#include "plc/commands/PlcCommands.h"
#include "plc/PlcKeywords.h"
#include "plc/commands/PlcOperands.h"
#include "config/records/PlcRecord.h"
#include "plc/PlcRun.h"
#include "machine/PlcSeam.h"
#include "plc/PlcVariables.h"

namespace tolvex {
namespace {

// Changes of the machine's limits, speeds and positions are worth a line in
// the system log: an event that sets a wrong one is found by it.
bool Logged(const std::string& name) {
    // Only the start of the name counts: rfind with position 0 matches VMAXX but not XVMAX.
    for (const char* prefix : {"LIMIT", "VMAX", "VREF", "VRAPID", "TPOS", "PARKPOS", "SENSOR"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

bool SetValue(TPlcRun& run) {
    TRPlc& p = RPlc;
    // The first colon splits the argument: "A:B:C" gives target A and source B:C. Without a colon
    // the whole text is the target, and the empty source is refused below.
    const size_t colon = run.argument.find(':');
    const std::string target = Trim(run.argument.substr(0, colon));
    // The target is named, not evaluated: an empty parameter is still one
    // that can be set.
    if (target.empty()) return PlcFail("Target variable not set");
    const std::string source = colon == std::string::npos ? std::string() : Trim(run.argument.substr(colon + 1));
    if (source.empty()) return PlcFail("Source variable not set");
    std::string rest = source, sourceText;
    long double value = 0;
    if (!EvalPlcOperand('/', rest, value, sourceText, run)) {
        if (p.ErrorText.empty()) p.ErrorText = "Source variable not set";
        return false;
    }
    // A text that names no variable is the value itself (a tool's name).
    p.ErrorText.clear();
    // Test mode stops here, after the source was evaluated, so a bad operand is still found while
    // the variable keeps its value.
    if (p.TestMode) {
        PlcCmdResult(true, target + " set to " + Trim(FormatFixed3(value)), run);
        return true;
    }
    // The old value must be read before the write. A failed lookup only switches the log line off;
    // its error text is cleared next, or RunLines would end the event over it.
    std::string old, name, ignored;
    const bool logged = GetPlcVariable(target, old, ignored) && Logged(ignored);
    p.ErrorText.clear();
    if (!SetPlcVariable(target, sourceText, name)) return false;
    if (logged) Log.AddSysLog("Sys:Plc SETVALUE " + name + " " + old + " -> " + sourceText);
    PlcTrace(run.line);
    return true;
}

bool SetState(TPlcRun& run) {
    if (RPlc.TestMode) PlcCmdResult(true, "", run);
    return true;
}

std::string Flag(uint8_t value) {
    std::string text;
    BoolToText(value, text);
    return text;
}

// RPlcDepth holds no error flag, so DumpText passes the current one and prints it for every level.
void AddFields(std::string& out, const RPlcDepth& l, uint8_t error) {
    out += "CmdMode=" + Flag(!l.CmdMode) + "\r\n";
    out += "IfActive=" + Flag(l.IfActive) + "\r\n";
    out += "CaseActive=" + Flag(l.CaseActive) + "\r\n";
    out += "Condition=" + Flag(l.Condition) + "\r\n";
    out += "RunPlc=" + Flag(l.RunPlc) + "\r\n";
    out += "Expired=" + Flag(l.Expired) + "\r\n";
    out += "AllowExpire=" + Flag(l.AllowExpire) + "\r\n";
    out += "Error=" + Flag(error) + "\r\n";
    out += "Adr=" + std::string(1, l.Adr) + "\r\n";
    out += "Speed=" + FloatToTrimStr(l.Speed) + "\r\n";
    out += "Timeout=" + std::to_string(l.Timeout) + "\r\n\r\n";
}

// Level i's own state was saved when level i+1 started, in the slot i; the
// running level's is the current state.
std::string DumpText(const TPlcRun& run) {
    const TRPlc& p = RPlc;
    std::string out;
    for (int i = 1; i <= p.Depth && i <= kPlcMaxDepth; ++i) {
        const bool current = i == p.Depth;
        const RPlcDepth l = current ? CurrentPlcLevel(run) : p.Levels[static_cast<size_t>(i)];
        // At Depth 2, level 1 takes its state from slot 1 but its event from slot 0, because a
        // push stores the starting event's number with the caller's state.
        const int event = current ? run.event : p.Levels[static_cast<size_t>(i - 1)].Event;
        out += (current ? "StackDump:Aktual depth=" : "StackDump:stored depth=") + std::to_string(i) + "\r\n";
        out += "Event=" + std::to_string(event) + "-" + PlcEventName(event) + "\r\n";
        AddFields(out, l, p.Error);
    }
    return out;
}

void DumpToFile(const std::string& text) {
    const std::string file = Glob.ProgDir + (Glob.ProgDir.empty() || Glob.ProgDir.back() == '/' ? "" : "/") +
                             "Logs/PlcStackDump-" + FileNamePart(Glob.ControllerId) + ".log";
    // Dumps are appended, so earlier ones stay in the file. A failed write is logged and shown,
    // yet the STACKDUMP line still succeeds.
    const int error = AppendFileContent(file, text + "\r\n");
    if (error == 0) return;
    Log.AddSysLog("Err:Plc Stack dump write FAILED  ErCode:" + SystemErrorText(error), 5160);
    ShowMsg(Msg(367) + file, MkError, MbOk);
}

bool StackDump(TPlcRun& run) {
    TRPlc& p = RPlc;
    const std::string& target = run.argument;
    // The match is exact, including case. A refused target leaves the previous StackDumpText in
    // place.
    if (target != "FILE" && target != "MSG" && target != "LOG") return PlcFail("Invalid dump target");
    p.StackDumpText = DumpText(run);
    if (target == "FILE") {
        DumpToFile(p.StackDumpText);
    } else if (target == "MSG") {
        ShowMsg(p.StackDumpText, MkInfo, MbOk);
    } else {
        Log.AddSysLog("-----");
        Log.AddSysLog("Plc:" + p.StackDumpText);
    }
    return true;
}

}  // namespace

void RegisterPlcStateCommands() {
    RegisterPlcCommand("SETVALUE", SetValue);
    RegisterPlcCommand("SETSTATE.", SetState);
    RegisterPlcCommand("STACKDUMP", StackDump);
}

}  // namespace tolvex
