#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "config/Glob.h"
#include "config/records/StaticCorrections.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "lang/NamedTexts.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/toolchange/ToolChangeEvents.h"
#include "machine/toolchange/ToolChangeSteps.h"
#include "machine/toolmanager/ToolManagerActions.h"
#include "machine/toolmanager/ToolManagerSteps.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "stats/StatsRecord.h"
#include "tools/JobTools.h"
#include "tools/NewToolDialogLogic.h"
#include "tools/SpindleTool.h"
#include "tools/ToolCorrections.h"
#include "tools/ToolManagerGrid.h"
#include "tools/ToolQueries.h"

namespace tolvex {
namespace {

using namespace toolman;

constexpr int kStartEvent = 201;
constexpr int kEndEvent = 202;
constexpr int kChangeStart = 4;
constexpr int kChangeEnd = 5;
constexpr size_t kNoteLength = 255;

// Where a part of the action goes on: the number entry again (the start
// event ignored), the start event again, the finish (abort), the end with
// error after a failed save, or the retry path of the start event.
enum class Next { Entry, StartEvent, Finish, Fail, StartEventFailed, EndFailed };

struct NewTool {
    ToolManagerSelection sel;
    int tool = 0;
    bool manual = false;
    int place = 0;  // magazine place or manual slot
    long double maxLive = 0, warn = 0, feed = 100, spin = 100, wear = 0;
    std::string note;
    bool opened = false;     // event 4 ran, event 5 is due
    bool confirmed = false;  // the dialog's properties were taken
};

void LogEndErr() { Log.AddSysLog("Usr:New tool End (err)"); }

// An entry as the magazine file reads it back: a number of 0 or more, and
// for a whole field (a life's warning, an override) one of 32 bits; past
// them the value would be stored wrapped or as no number, and the next start
// would find the magazine file damaged. Anything else keeps the default.
long double NotNegativeOr(const std::string& text, long double fallback, bool whole = false) {
    long double v = 0;
    if (!ParseNumber(text, v, 1, false) || !std::isfinite(v)) return fallback;
    if (whole && v >= 2147483648.0L) return fallback;
    return v;
}

bool AbortNoPlace() {
    Log.AddSysLog("Err:No free toolpos", 6023);
    ShowMsg(Msg(113), MkError, MbOk);
    return false;
}

// Steps 4 to 13: the number, the dialog and the values; false aborts.
bool Prepare(NewTool& a) {
    const int sel = a.sel.tool;
    const bool selKnown = Tools().IsToolInMagazine(sel) || Tools().IsManualTool(sel);
    const Answer entry = AskNumber(StrToolInsert, std::to_string(selKnown ? SpindleTool.AktTool : sel));
    if (entry.result != MrOk) return false;
    long double v = 0;
    if (!ParseNumber(entry.text, v, 1, true)) return false;
    a.tool = static_cast<int>(std::min<long double>(RoundHalfEven(v), 1e6L));
    const std::string t = std::to_string(a.tool);
    if (a.tool == 0 || a.tool > MagazineSize) {
        Log.AddSysLog("Err:Tool num T" + t + " out of range (1-64)", 6006);
        ShowMsg(Msg(24) + t + Msg(25), MkError, MbOk);
        return false;
    }
    if (Tools().IsToolInMagazine(a.tool) || Tools().IsManualTool(a.tool)) {
        Log.AddSysLog("Err:Tool T" + t + " already exist", 6024);
        ShowMsg(Msg(24) + t + " " + Msg(117), MkError, MbOk);
        return false;
    }
    NewToolForm f;
    if (FindToolSlot(0, false) == 0) f.positions.push_back(StrNoMagPos);
    const int places = std::min(Glob.MaxToolPos, MagazineSize);
    for (int p = 1; p <= places; ++p)
        if (Glob.RVymenaNastroje.ToolsInMag[static_cast<size_t>(p)] == 0) f.positions.push_back(std::to_string(p));
    if (sel == 0 && a.sel.pos > 0) {
        const auto it = std::find(f.positions.begin(), f.positions.end(), std::to_string(a.sel.pos));
        if (it != f.positions.end()) f.positionIndex = static_cast<int>(it - f.positions.begin());
    }
    if (Glob.ReadToolComment) f.note = a.sel.note;
    if (!AskNewTool(f)) return false;
    if (f.refTool) {
        Glob.ReferenceToolNum = a.tool;
        Glob.ReferenceToolIsProbe = f.isProbe ? 1 : 0;
    }
    a.manual = f.placement == ToolPlacement::Manual;
    a.place = a.manual ? FindToolSlot(0, true) : RowPos(f.positions.empty() ? "" : f.positions.front());
    // A placement without a free place ("není", or 64 manual tools) registers nothing.
    if (a.place < 1 || a.place > MagazineSize) return AbortNoPlace();
    a.maxLive = NotNegativeOr(f.maxLive, 0);
    a.warn = NotNegativeOr(f.warnLive, 0, true);
    a.feed = NotNegativeOr(f.feedOver, 100, true);
    a.spin = NotNegativeOr(f.spinOver, 100, true);
    if (long double w = 0; ParseNumber(f.wear, w, 0, false) && std::isfinite(w)) a.wear = w;
    a.note = f.note.substr(0, kNoteLength);
    a.confirmed = true;
    return true;
}

void Store(const NewTool& a) {
    TRVymenaNastroje& r = Glob.RVymenaNastroje;
    const auto t = static_cast<size_t>(a.tool);
    if (a.manual) r.ToolsMan[static_cast<size_t>(a.place)] = a.tool;
    else r.ToolsInMag[static_cast<size_t>(a.place)] = a.tool;
    r.ToolsMaxLive[t] = a.maxLive;
    r.ToolsWarnLive[t] = static_cast<int32_t>(TruncFloat(a.warn));
    r.ToolsUsedLive[t] = 0;
    r.ToolsNotes[t] = a.note;
    r.ToolsFeedOvr[t] = static_cast<int32_t>(TruncFloat(a.feed));
    r.ToolsSpinOvr[t] = static_cast<int32_t>(TruncFloat(a.spin));
    DynamicCorrections[t].Length = 0;
    StaticCorrections[t].Second = a.wear;
}

// Step 15: a manual tool in the spindle is handed out at the work point.
Next HandOutManualTool() {
    if (!GoToWorkPoint(false)) {
        WorkPointMissed();
        return Next::Finish;
    }
    if (!HandRemovalPrompt("Usr:T" + std::to_string(SpindleTool.AktTool) + " manual unload canceled by user"))
        return Next::StartEventFailed;
    SetSpindleTool(0);
    if (!SaveState()) return Next::Fail;
    ShowChange();
    return Next::Entry;
}

// Step 17: a magazine tool in the spindle goes back to its place.
Next UnloadMagazineTool(NewTool& a) {
    Status(StrToolMagBussy);
    const int remembered = SpindleTool.LastTool;
    SpindleTool.LastTool = SpindleTool.AktTool;
    if (!ChangerEvent(kChangeStart)) return Next::Finish;
    a.opened = true;
    const StepEnd end = AtcUnload();
    if (end == StepEnd::Failed) {
        SpindleTool.AktTool = SpindleTool.LastTool;
        SpindleTool.LastTool = remembered;
        SetToolLengthCorr();
        Status(StrToolReturnErr + std::to_string(SpindleTool.AktTool));
        return Next::Finish;
    }
    // Unconfirmed, the tool went out all the same: the records say so.
    SetSpindleTool(0);
    if (!SaveState()) return Next::Fail;
    ShowChange();
    if (end == StepEnd::Done) return Next::Entry;
    Status(StrToolReturnErr + std::to_string(SpindleTool.LastTool));
    return Next::Finish;
}

// Steps 15 to 27; Entry here means "went through".
Next Act(NewTool& a) {
    if (Tools().IsManualTool(SpindleTool.AktTool)) {
        if (const Next n = HandOutManualTool(); n != Next::Entry) return n;
    }
    SendMU();
    if (Tools().IsToolInMagazine(SpindleTool.AktTool)) {
        if (const Next n = UnloadMagazineTool(a); n != Next::Entry) return n;
    }
    if (a.opened) {
        if (!ChangerEvent(kChangeEnd)) return Next::Finish;
        a.opened = false;
    }
    if (!GoToWorkPoint(true)) {
        Log.AddSysLog("Err:Workpoint not reached", 6025);
        WorkPointMissed();
        return Next::Finish;
    }
    const std::string t = std::to_string(a.tool);
    if (!(a.manual && Glob.CorrectionUsage == 0)) {
        if (!HandInsertion(a.tool)) return Next::StartEventFailed;
        SetSpindleTool(a.tool);
    }
    Store(a);
    if (!SaveState()) return Next::Fail;
    FillGrid();
    DisableControls();
    Log.AddSysLog(a.manual ? "Sys:New Tool (manual) T" + t : "Sys:New Tool (auto) T" + t + " on pos=" + std::to_string(a.place));
    if (Glob.CorrectionUsage == 0) return Next::Finish;
    if (Glob.RSens[SensFixed].InToolMag && !a.opened) {
        if (!ChangerEvent(kChangeStart)) return Next::Finish;
        a.opened = true;
    }
    Status((a.manual ? std::string(StrToolManMea) : StrToolMagMea) + " T" + t + " - " + a.note);
    long double z = 0;
    if (!MeasureSpindleToolLength(z)) {
        ShowMsg(Msg(209) + t + " (" + a.note + ")" + "\r\n" + Msg(210), MkError, MbOk);
        return Next::Finish;
    }
    DynamicCorrections[static_cast<size_t>(a.tool)].Length = z;
    RecalcToolCorrections();
    SetToolLengthCorr();
    if (!SaveState()) return Next::Fail;
    return Next::Finish;
}

// Steps 28 and 29: the changer closed, the machine back at the work point
// when nothing was registered, the end event.
Next Finish(NewTool& a) {
    if (a.opened) {
        RunPlcEvent(kChangeEnd);
        a.opened = false;
    }
    const bool unregistered = a.tool >= 1 && a.tool <= MagazineSize && !Tools().IsToolInMagazine(a.tool) &&
                              !Tools().IsManualTool(a.tool) && a.confirmed;
    if (RPlc.ErrorText.empty() && !MoveStopped && unregistered) GoToWorkPoint(false);
    for (;;) {
        if (RunPlcEvent(kEndEvent)) return Next::Entry;
        switch (AfterFailedToolEvent(kEndEvent, StrOutIntToolManNew)) {
            case FailedStep::Passed: return Next::Entry;
            case FailedStep::Retry: continue;
            case FailedStep::Failed: return Next::EndFailed;
        }
    }
}

}  // namespace

void NewToolSequence(const ToolManagerSelection& selection) {
    NewTool a;
    a.sel = selection;
    DisableControls();
    MoveStopped = false;
    Next next = Next::StartEvent;
    if (FreeMagPositions() == 0 && !Glob.RVymenaNastroje.AllowManTools) {
        AbortNoPlace();
        next = Next::Finish;
    }
    while (next != Next::Finish) {
        if (next == Next::StartEvent) {
            next = RunPlcEvent(kStartEvent) ? Next::Entry : Next::StartEventFailed;
        } else if (next == Next::StartEventFailed) {
            switch (AfterFailedToolEvent(kStartEvent, StrOutIntToolManNew)) {
                case FailedStep::Passed: next = Next::Entry; break;
                case FailedStep::Retry: next = Next::StartEvent; break;
                case FailedStep::Failed: next = Next::EndFailed; break;
            }
        } else if (next == Next::Entry) {
            next = Prepare(a) ? Act(a) : Next::Finish;
        }
        if (next == Next::Fail) {
            // The failed save ends the action at once; the magazine it
            // opened still closes.
            if (a.opened) RunPlcEvent(kChangeEnd);
            LogEndErr();
            return;
        }
        if (next == Next::EndFailed) break;
    }
    if (next == Next::Finish) next = Finish(a);
    if (next == Next::EndFailed) {
        int missing = 0;
        DynCorrOk = CheckDynCorrections(missing);
        SaveState();
        LogEndErr();
        return;
    }
    EnableControls();
    FillGrid();
    SendMD();
    Ready();
    int missing = 0;
    DynCorrOk = CheckDynCorrections(missing);
    SaveState();
    BuildManualToolList();
    if (a.tool >= 1 && a.tool <= MagazineSize) ++Rstatistic.Tools[static_cast<size_t>(a.tool)].NewToolCnt;
    Log.AddSysLog("Usr:New tool End");
}

}  // namespace tolvex
