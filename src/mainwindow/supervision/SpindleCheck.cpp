/*
 * Compares the tool number the program remembers for the spindle with what two PLC events report,
 * and on a mismatch repeats message, dialog and test until they agree or the mismatch is ignored.
 * The button handlers work between two rounds: they change SpindleTool, the tool lists in
 * Glob.RVymenaNastroje or the machine itself, and their return value says whether the dialog
 * closes. They never decide that the spindle is right; the next round runs the PLC events again
 * for that. Handlers that change the bookkeeping save it before they log the close.
 */
#include "mainwindow/supervision/SpindleCheck.h"

#include <cstdint>
#include <vector>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "config/records/OutputSettings.h"
#include "config/records/StaticCorrections.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "machine/io/IpOutputs.h"
#include "machine/io/MachineButtons.h"
#include "machine/OutputStates.h"
#include "machine/toolchange/ToolChangeSteps.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "tools/SpindleTool.h"
#include "tools/ToolManagerGrid.h"
#include "tools/ToolQueries.h"
#include "tools/ToolStartSeam.h"

namespace tolvex {
namespace {

constexpr int kToolPresentEvent = 120;
constexpr int kSpindleEmptyEvent = 121;
// Values of OutputSettings.AxisDisableAlter at which the code here leaves an output alone: with 6
// the cover button switches nothing, with 5 the tool release is not switched off after a removal
// by hand.
constexpr int kCoverLocked = 6;
constexpr int kClampLocked = 5;

std::string T(long long n) { return std::to_string(n); }

// Guards the index into EventBodies: with 121 bodies the valid events are 0 to 120, so event 121
// does not exist. EventHasBody relies on this test running first.
bool EventExists(int event) { return event >= 0 && static_cast<size_t>(event) < RPlc.EventBodies.size(); }
bool EventHasBody(int event) { return EventExists(event) && !RPlc.EventBodies[static_cast<size_t>(event)].empty(); }
bool BothBodies() { return EventHasBody(kToolPresentEvent) && EventHasBody(kSpindleEmptyEvent); }

// MessageA goes with a tool found where none was expected, MessageB with an empty spindle where a
// tool was expected.
std::string MessageA() { return Msg(192) + "\r\n\r\n" + Msg(193); }
std::string MessageB() { return Msg(194) + "\r\n\r\n" + Msg(195); }

// The service is a replaceable hook and may be unset; the change then lives in memory only.
void SaveMagState() {
    if (ToolStartServices().SaveToolMagStatus) ToolStartServices().SaveToolMagStatus();
}

// Writes the log line only; the dialog closes through the true its handler returns.
void CloseLine() { Log.AddSysLog("Sys:SpindleCheckDg Close"); }

bool Confirmed(const std::string& question) {
    if (AskConfirm(question)) return true;
    Log.AddSysLog("Usr:Cancel");
    return false;
}

// A tool number the operator typed: a number of 0 or more, truncated.
bool ToolNumber(const Answer& a, int& tool) {
    long double value = 0;
    // On unreadable text `tool` keeps the caller's value. A typed 12.7 gives tool 12.
    if (ParseNumber(a.text, value, 1, false) != 1) return false;
    tool = static_cast<int>(TruncFloat(value));
    return true;
}

bool KnownTool(int tool) { return Tools().IsToolInMagazine(tool) || Tools().IsManualTool(tool); }

// "Chcete zadat číslo nástroje znova?" for a number that is neither a
// magazine nor a manual tool.
bool AskAgainForUnknown(int tool) {
    ShowMsg(Msg(217) + T(tool) + " " + Msg(218) + "\r\n" + Msg(219) + "\r\n\r\n" + Msg(220), MkWarning, MbYes | MbNo);
    return MsgResult == MrYes;
}

int AskDialog(bool toolFound) {
    Question q{SpindleCheckDialogName};
    q.items = toolFound ? std::vector<std::string>{"LabToolFree", "LabSetToolinSpindle"}
                        : std::vector<std::string>{"LabSetSpindleEmpty"};
    // The result for a question nobody answers. It has to be Ignored: any other value would send
    // the loop of CheckSpindleStatus round again, without end.
    q.safeResult = SpindleCheckIgnored;
    return Op().Ask(q).result;
}

// The operator takes the tool out by hand; true once the machine reports the
// spindle empty (or cannot tell), false when he cancelled.
bool RemoveByHand() {
    for (;;) {
        Op().Show(Display::ToolReleaseTimer, "1");
        // The release button works only while the message stands. It is disabled again before the
        // answer is looked at, so both ways out leave it off.
        TClampBtnEnab();
        ShowMsg(Msg(119) + T(SpindleTool.AktTool), MkInfo, MbOk, 2);
        const bool done = MsgResult == MrOk;
        Op().Show(Display::ToolReleaseTimer, "0");
        TClampBtnDisab();
        if (!done) {
            Log.AddSysLog("Usr:T" + T(SpindleTool.AktTool) + " manual unload canceled by user");
            return false;
        }
        // A release output still on is switched off before the PLC events test the spindle.
        if (OutputStates.ToolReleased[0] && OutputSettings.AxisDisableAlter != kClampLocked) SetTClampOff();
        // Without both events the machine cannot contradict the operator, so his OK counts. With
        // them, 121 must be true and 120 false, or the message comes again.
        if (!BothBodies()) return true;
        if (RunPlcEvent(kSpindleEmptyEvent) && !RunPlcEvent(kToolPresentEvent)) return true;
    }
}

}  // namespace

void ShowSpindleCheckLock() {
    Log.AddSysLog("Err:SpindleCheck required, machine lock", 3017);
    ShowMsg(Msg(232) + "\r\n" + Msg(143) + " " + Msg(233), MkError, MbOk);
}

int ShowSpindleCheckToolFound() { return AskDialog(true); }
int ShowSpindleCheckNoTool() { return AskDialog(false); }

bool CheckSpindleStatus() {
    const bool named = !RPlc.PlcCfgName.empty();
    if (!named) Log.AddSysLog("Sys:Spindle Status no PLC");
    if (PlcCfgOk && !EventHasBody(kToolPresentEvent)) Log.AddSysLog("Sys:Spindle Status PLC event 120 is not used");
    if (PlcCfgOk && !EventHasBody(kSpindleEmptyEvent)) Log.AddSysLog("Sys:Spindle Status PLC event 121 is not used");
    const bool bothExist = EventExists(kToolPresentEvent) && EventExists(kSpindleEmptyEvent);
    // A required check that cannot run locks the machine instead of passing unnoticed; the next
    // test lets the same gaps pass quietly where the check is not required.
    if (Glob.RequireSpindleCheck && (!PlcCfgOk || (bothExist && !BothBodies()) || !named)) {
        ShowSpindleCheckLock();
        return true;
    }
    if (RPlc.EventBodies.empty() || !BothBodies() || !named) return true;
    for (;;) {
        int answer = 0;
        // Both events must agree before a row passes. With AktTool 0, 121 true and 120 false pass;
        // 121 true and 120 also true is error 3019. With AktTool 7 the roles swap: 120 must be
        // true and 121 false.
        if (SpindleTool.AktTool == 0) {
            Log.AddSysLog("Sys:Spindle Status Check spindle empty");
            if (!RunPlcEvent(kSpindleEmptyEvent)) {
                Log.AddSysLog("Err:Spindle loaded, expected empty. (EmptyCheck)", 3018);
            } else if (RunPlcEvent(kToolPresentEvent)) {
                Log.AddSysLog("Err:Spindle loaded, expected empty. (LoadedCheck)", 3019);
            } else {
                return true;
            }
            ShowMsg(MessageA(), MkError, MbOk);
            answer = ShowSpindleCheckToolFound();
        } else {
            Log.AddSysLog("Sys:Spindle Status Check spindle loaded");
            if (!RunPlcEvent(kToolPresentEvent)) {
                Log.AddSysLog("Err:Spindle empty, expected loaded. (LoadedCheck)", 3020);
            } else if (RunPlcEvent(kSpindleEmptyEvent)) {
                Log.AddSysLog("Err:Spindle empty, expected loaded. (EmptyCheck)", 3021);
            } else {
                return true;
            }
            ShowMsg(MessageB(), MkError, MbOk);
            answer = ShowSpindleCheckNoTool();
        }
        if (answer == SpindleCheckIgnored) return true;
    }
}

bool SpindleCheckFormShow() {
    Log.AddSysLog("Sys:SpindleCheckDg Open");
    return OutputStates.TCoverOn[0] != 0;
}

std::string MagControlCaption(bool coverOpen) { return coverOpen ? "Zavřít zásobník" : "Otevřít zásobník"; }

bool SbtnToolFreeClick() {
    Log.AddSysLog("Usr:Tool remove");
    if (!Confirmed(Msg(225) + "\r\n" + Msg(226) + "\r\n\r\n" + Msg(227) + "\r\n" + Msg(228))) return false;
    Log.AddSysLog("Sys:Spindle Check=Remove tool from spindle");
    int tool = 0;
    bool inMagazine = false, manual = false;
    for (;;) {
        const Answer a = AskNumber("Číslo vyndaného nástroje", "");
        if (a.result != MrOk) {
            Log.AddSysLog("Usr:Cancel");
            break;
        }
        int n = 0;
        if (!ToolNumber(a, n)) break;
        inMagazine = Tools().IsToolInMagazine(n);
        manual = !inMagazine && Tools().IsManualTool(n);
        if (inMagazine || manual) {
            tool = n;
            break;
        }
        Log.AddSysLog("Sys:Spindle Check=Tool num T" + T(n) + " not in mag or man tools");
        if (!AskAgainForUnknown(n)) {
            Log.AddSysLog("Usr:Cancel");
            break;
        }
    }
    // The tool leaves the spindle before the lists change, so a cancelled unload returns with the
    // bookkeeping untouched.
    if (!RemoveByHand()) return false;
    TRVymenaNastroje& r = Glob.RVymenaNastroje;
    if (inMagazine) {
        const int p = FindToolSlot(tool, false);
        Log.AddSysLog("Sys:Spindle Check=Del Tool num T" + T(tool) + "in mag from pos=" + T(p));
        // A magazine place is only emptied, never closed up: the other tools keep their positions.
        // Places count from 1, so 0 or less means not found.
        if (p > 0) r.ToolsInMag[static_cast<size_t>(p)] = 0;
    } else if (manual) {
        const int s = FindToolSlot(tool, true);
        if (s > 0) {
            // The list stays without gaps.
            for (int j = s; j < MagazineSize; ++j) r.ToolsMan[static_cast<size_t>(j)] = r.ToolsMan[static_cast<size_t>(j + 1)];
            // The shift copies each entry one place down, so the last one would otherwise stand
            // twice. With s = 3, entry 4 moves to 3, 5 to 4, and so on up to MagazineSize.
            r.ToolsMan[MagazineSize] = 0;
        }
        Log.AddSysLog("Sys:Spindle Check=Del Tool num T" + T(tool) + " in man from pos=" + T(s));
    }
    SaveMagState();
    CloseLine();
    return true;
}

bool SbtnSetSpindleEmptyClick() {
    Log.AddSysLog("Usr:Set to empty");
    if (!Confirmed(Msg(221) + "\r\n" + Msg(222) + "\r\n\r\n" + Msg(223) + "\r\n" + Msg(224))) return false;
    Log.AddSysLog("Sys:SpindleCheck=Set to empty");
    // Number and length correction change together, or the empty spindle would keep the old tool's
    // length.
    SpindleTool.AktTool = 0;
    SpindleTool.ToolLengthCorr = 0;
    SaveMagState();
    CloseLine();
    return true;
}

bool SbtnSetToolInSpindleClick() {
    Log.AddSysLog("Usr:Set Tool num");
    if (!Confirmed(Msg(221) + "\r\n" + Msg(229) + "\r\n\r\n" + Msg(230) + "\r\n" + Msg(231))) return false;
    int tool = 0;
    for (;;) {
        const Answer a = AskNumber("Číslo nástroje ve vřeteni", "");
        if (a.result != MrOk) {
            Log.AddSysLog("Usr:Cancel");
            return false;
        }
        if (!ToolNumber(a, tool)) {
            Log.AddSysLog("Sys:SpindleCheck=Bad T num");
            // Unreadable text asks again; only a cancelled entry leaves here with nothing changed.
            continue;
        }
        if (KnownTool(tool)) break;
        Log.AddSysLog("Sys:SpindleCheck:Tool num T" + T(tool) + " not in mag or man tools");
        if (AskAgainForUnknown(tool)) continue;
        Log.AddSysLog("Usr:Cancel");
        break;
    }
    Log.AddSysLog("Sys:SpindleCheck=Tool in spindle set to T" + T(tool));
    SpindleTool.AktTool = tool;
    // Tools outside 1 to MagazineSize have no row of their own and take row 0, which also keeps
    // the index within the table.
    const TStaticCorrection& c = StaticCorrections[static_cast<size_t>(tool >= 1 && tool <= MagazineSize ? tool : 0)];
    // Both parts add up: a Length of 102.5 with a Second of -0.3 gives 102.2.
    SpindleTool.ToolLengthCorr = c.Length + c.Second;
    SaveMagState();
    CloseLine();
    return true;
}

bool SbtnMagControlClick() {
    const bool open = OutputStates.TCoverOn[0] != 0;
    if (OutputSettings.AxisDisableAlter == kCoverLocked) return open;
    if (open) {
        Log.AddSysLog("Usr:Mag Cover close");
        SetTCoverOff();
    } else {
        Log.AddSysLog("Usr:Mag cover open");
        SetTCoverOn();
    }
    // Read again after the switching, so that the caption follows the recorded output state and
    // not the request.
    return OutputStates.TCoverOn[0] != 0;
}

bool SbtnIgnoreSpinCheckErrClick() {
    Log.AddSysLog("Usr:Ignore");
    if (!Confirmed(Msg(225) + "\r\n" + Msg(488))) return false;
    if (Glob.RequireSpindleCheck) {
        ShowSpindleCheckLock();
        return false;
    }
    Log.AddSysLog("Sys:SpindleCheck ignored by user");
    CloseLine();
    return true;
}

// Changes no bookkeeping; closing this way leads to another round of the check.
bool BitBtnOkClick() {
    Log.AddSysLog("Usr:Ok");
    return true;
}

}  // namespace tolvex
