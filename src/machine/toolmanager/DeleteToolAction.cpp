/*
 * Deletes a tool the operator names, either from the magazine or from the list of manual tools,
 * and has it taken out of the spindle where needed. DeleteToolSequence frames the work with PLC
 * events 203 and 204, asks for the number and picks one of the two deletions. A magazine tool is
 * first brought into the spindle, which may mean returning another one. The steps share the
 * SpindleTool records, which must follow what the spindle really holds, and a Deletion that tells
 * whether a tool change is still open at the PLC.
 */
#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "config/Glob.h"
#include "config/UnitAddress.h"
#include "config/records/StaticCorrections.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "lang/NamedTexts.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/InputWords.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/toolchange/ToolChangeEvents.h"
#include "machine/toolchange/ToolChangeSteps.h"
#include "machine/toolmanager/ToolManagerActions.h"
#include "machine/toolmanager/ToolManagerSteps.h"
#include "machine/PlcSeam.h"
#include "tools/JobTools.h"
#include "tools/SpindleTool.h"
#include "tools/ToolCorrections.h"
#include "tools/ToolManagerGrid.h"
#include "tools/ToolQueries.h"
#include "base/runstate/MagazineState.h"

namespace tolvex {
namespace {

using namespace toolman;

constexpr int kStartEvent = 203;
constexpr int kEndEvent = 204;
// The pair that also frames the automatic tool change; a passed 4 has to be followed by 5.
constexpr int kChangeStart = 4;
constexpr int kChangeEnd = 5;

std::string T(int tool) { return std::to_string(tool); }

void ClearToolData(int tool) {
    TRVymenaNastroje& r = Glob.RVymenaNastroje;
    const auto t = static_cast<size_t>(tool);
    r.ToolsMaxLive[t] = r.ToolsUsedLive[t] = 0;
    r.ToolsWarnLive[t] = 0;
    r.ToolsNotes[t].clear();
    r.ToolsFeedOvr[t] = r.ToolsSpinOvr[t] = 100;
}

void ClearToolCorrPairs(int tool) {
    StaticCorrections[static_cast<size_t>(tool)] = TStaticCorrection{};
    DynamicCorrections[static_cast<size_t>(tool)] = TStaticCorrection{};
}

// The tool number is a direct index into the data and correction arrays, so this has to hold
// before ClearToolData or ClearToolCorrPairs is called.
bool ValidTool(int tool) { return tool >= 1 && tool <= MagazineSize; }

// The tool with which the work zero was set is gone: the zero is not valid.
void RefToolGone() {
    SpindleTool.RefTool = FirstTool();
    ShowMsg(Msg(276) + "\r\n" + Msg(277), MkError, MbOk);
}

void ReferenceToolGone(bool logged) {
    if (Glob.ReferenceToolIsProbe) {
        if (logged) Log.AddSysLog("Sys:Probe deleted");
        ShowMsg(Msg(160) + "\r\n" + Msg(166), MkError, MbOk);
    } else {
        if (logged) Log.AddSysLog("Sys:RefTool deleted");
        ShowMsg(Msg(160) + "\r\n" + Msg(165), MkError, MbOk);
    }
    Glob.ReferenceToolNum = 0;
}

struct Deletion {
    int tool = 0;
    // Set once event 4 passed and cleared once event 5 passed. It survives a failure in between,
    // which is how DeleteToolSequence knows that the change still needs closing.
    bool opened = false;
};

bool UnloadToMagazine(Deletion& d) {
    Status(StrToolMagBussy);
    const int remembered = SpindleTool.LastTool;
    // AtcUnload takes LastTool out, so the spindle's tool has to be named there first. With
    // AktTool 5 and LastTool 0, LastTool becomes 5; a finished unload leaves AktTool 0 and
    // LastTool 5, a failed one puts back 5 and 0.
    SpindleTool.LastTool = SpindleTool.AktTool;
    if (!ChangerEvent(kChangeStart)) {
        SpindleTool.LastTool = remembered;
        return false;
    }
    d.opened = true;
    const StepEnd end = AtcUnload();
    if (end == StepEnd::Failed) {
        SpindleTool.AktTool = SpindleTool.LastTool;
        SpindleTool.LastTool = remembered;
        SetToolLengthCorr();
        Status(StrToolReturnErr + T(SpindleTool.AktTool));
        return false;
    }
    // Unconfirmed, the tool went out all the same: the records say so.
    SpindleTool.AktTool = 0;
    SetToolLengthCorr();
    if (!SaveState()) return false;
    ShowChange();
    if (end == StepEnd::Done) return true;
    Status(StrToolReturnErr + T(SpindleTool.LastTool));
    return false;
}

bool LoadFromMagazine(Deletion& d) {
    const int remembered = SpindleTool.AktTool;
    // AtcLoad loads the tool that SpindleTool.AktTool names, so the record is set ahead of the
    // load and `failed` takes it back when nothing came in.
    SetSpindleTool(d.tool);
    Status(StrToolMagBussy);
    auto failed = [&](bool loadFailed) {
        SpindleTool.AktTool = remembered;
        SpindleTool.LastTool = SpindleTool.AktTool;
        SetToolLengthCorr();
        if (loadFailed) Status(StrToolPickUpErr + T(d.tool));
        return false;
    };
    // After an unload in the same deletion the change is already open, and event 4 is not run a
    // second time.
    if (!d.opened) {
        if (!ChangerEvent(kChangeStart)) return failed(false);
        d.opened = true;
    }
    const StepEnd end = AtcLoad();
    if (end == StepEnd::Failed) return failed(true);
    // Unconfirmed, the tool came in all the same: the records say so.
    SpindleTool.LastTool = 0;
    if (!SaveState()) return false;
    ShowChange();
    if (end == StepEnd::Done) return true;
    Status(StrToolPickUpErr + T(d.tool));
    return false;
}

bool ReturnManualTool() {
    if (!GoToWorkPoint(true)) {
        Log.AddSysLog("Err:WorkPoint not reached", 6025);
        WorkPointMissed();
        return false;
    }
    // The records change only after the operator confirmed the removal; a cancelled prompt leaves
    // the tool recorded in the spindle.
    if (!HandRemovalPrompt("Usr:T" + T(SpindleTool.AktTool) + " manual return canceled by user")) return false;
    SetSpindleTool(0);
    Ready();
    if (!SaveState()) return false;
    ShowChange();
    return true;
}

// Deleting T7 with the magazine tool T3 in the spindle runs event 4, unloads T3, loads T7 without
// another event 4, runs event 5, goes to the work point and has T7 removed; only then are its
// place and data cleared. With T7 already in the spindle it starts at the work point, and no
// change is opened.
void DeleteToolInMagazine(Deletion& d) {
    SendMU();
    const int akt = SpindleTool.AktTool;
    if (akt > 0 && akt != d.tool && Tools().IsToolInMagazine(akt)) {
        if (!UnloadToMagazine(d)) {
            Log.AddSysLog("Err:Tool T" + T(SpindleTool.AktTool) + " (auto) return FAILED", 3010);
            return;
        }
    } else if (akt > 0 && akt != d.tool && Tools().IsManualTool(akt)) {
        if (!ReturnManualTool()) {
            Log.AddSysLog("Err:Tool T" + T(SpindleTool.AktTool) + " (man) return FAILED", 3011);
            return;
        }
    }
    // Reads the record anew, because `akt` still holds the number from before the return.
    if (SpindleTool.AktTool == 0 && !LoadFromMagazine(d)) {
        Log.AddSysLog("Err:Tool T" + T(SpindleTool.AktTool) + " load FAILED", 3012);
        return;
    }
    if (d.opened) {
        // On failure `opened` stays set, and DeleteToolSequence runs event 5 once more.
        if (!ChangerEvent(kChangeEnd)) return;
        d.opened = false;
    }
    if (!GoToWorkPoint(true)) {
        Log.AddSysLog("Err:WorkPoint not reached", 6025);
        WorkPointMissed();
        return;
    }
    // The clamp input is configured on a unit that is not in use. The input is switched off and
    // the deletion ends here, before the tool's place, data or corrections are cleared.
    if (Glob.InTClampAdr > 0 && DioAddress(Glob.InTClampAdr) == NotUsedMarker()) {
        Op().Show(Display::ToolReleaseTimer, "0");
        Glob.InputTClamp = 0;
        Log.AddSysLog("Err:No unit for btn Tool release", 6101);
        ShowMsg(Msg(131), MkError, MbOk);
        return;
    }
    // A cancelled removal does not stop the deletion: the operator took the
    // decision to delete the tool already.
    RemoveToolFromSpindle();
    const int akt2 = SpindleTool.AktTool;
    // Logged before the next line clears the place, while the magazine table still names the tool.
    Log.AddSysLog("Sys:Del tool in mag T" + T(akt2) + " from pos=" + T(FindToolSlot(akt2, false)));
    if (const int p = FindToolSlot(akt2, false); p > 0) Glob.RVymenaNastroje.ToolsInMag[static_cast<size_t>(p)] = 0;
    if (ValidTool(akt2)) {
        ClearToolData(akt2);
        ClearToolCorrPairs(akt2);
    }
    if (akt2 == SpindleTool.RefTool) RefToolGone();
    if (akt2 == Glob.ReferenceToolNum) ReferenceToolGone(true);
    SpindleTool.AktTool = 0;
    SpindleTool.LastTool = d.tool;
    SpindleTool.ToolLengthCorr = 0;
    RecalcToolCorrections();
    // Comes last, so that the cleared place and the empty spindle are already recorded when the
    // state is saved.
    SaveState();
}

void DeleteManualTool(const Deletion& d) {
    const int t = d.tool;
    // Only a tool that is in the spindle needs the machine; for one lying outside, just the list
    // and the records change. A missed work point returns before anything is cleared.
    if (t == SpindleTool.AktTool) {
        SendMU();
        if (!GoToWorkPoint(false)) {
            WorkPointMissed();
            return;
        }
        RemoveToolFromSpindle();
    }
    if (t == Glob.ReferenceToolNum) ReferenceToolGone(false);
    TRVymenaNastroje& r = Glob.RVymenaNastroje;
    const int s = FindToolSlot(t, true);
    // With 4, 9, 6, 0 in the list and T9 deleted, s is 2 and the later entries move up to give 4,
    // 6, 0. The last place is zeroed separately, as a full list would otherwise keep its final
    // tool twice. A tool not found (0) leaves the list alone.
    if (s > 0) {
        // The list stays without gaps.
        for (int j = s; j < MagazineSize; ++j) r.ToolsMan[static_cast<size_t>(j)] = r.ToolsMan[static_cast<size_t>(j + 1)];
        r.ToolsMan[MagazineSize] = 0;
    }
    Log.AddSysLog("Sys:Del Tool in man T" + T(t) + " from pos=" + T(s));
    if (t == SpindleTool.RefTool) RefToolGone();
    ClearToolData(t);
    ClearToolCorrPairs(t);
    if (t == SpindleTool.AktTool) {
        SpindleTool.AktTool = 0;
        SpindleTool.LastTool = t;
        SpindleTool.ToolLengthCorr = 0;
    }
    RecalcToolCorrections();
    SaveState();
}

enum class Step { Start, Entry, Close, End, Failed };

// The start or end event with its retry path.
Step EventStep(int event, Step passed, Step again) {
    // `again` is the step the caller is already in, so returning it keeps the caller's loop
    // running and the event is tried once more.
    if (RunPlcEvent(event)) return passed;
    switch (AfterFailedToolEvent(event, StrOutIntToolManDel)) {
        case FailedStep::Passed: return passed;
        case FailedStep::Retry: return again;
        case FailedStep::Failed: break;
    }
    return Step::Failed;
}

// The deletion may have cleared correction pairs before the failure, so DynCorrOk is worked out
// again here just as at the normal end.
void EndErr() {
    int missing = 0;
    DynCorrOk = CheckDynCorrections(missing);
    Log.AddSysLog("Usr:Del Tool End (err)");
}

}  // namespace

void DeleteToolSequence(const ToolManagerSelection& selection) {
    DisableControls();
    MoveStopped = false;
    Deletion d;
    Step step = Step::Start;
    // With no tool at all, Close passes over the start event and the entry.
    if (MagazineToolCount() + ManualToolCount() == 0) {
        Log.AddSysLog("Err:No Tool to remove", 6027);
        ShowMsg(Msg(118), MkError, MbOk);
        step = Step::Close;
    }
    while (step == Step::Start) step = EventStep(kStartEvent, Step::Entry, Step::Start);
    if (step == Step::Failed) return EndErr();
    if (step == Step::Entry) {
        const Answer a = AskNumber(StrToolRemove, T(selection.tool >= 1 ? selection.tool : SpindleTool.AktTool));
        long double v = 0;
        if (a.result == MrOk && ParseNumber(a.text, v, 1, true)) {
            // Limited before the cast, because a long double too large for int has no defined
            // result; an entry of 1e12 becomes 1000000.
            d.tool = static_cast<int>(std::min<long double>(RoundHalfEven(v), 1e6L));
            if (ValidTool(d.tool) && Tools().IsToolInMagazine(d.tool)) {
                DeleteToolInMagazine(d);
            } else if (ValidTool(d.tool) && Tools().IsManualTool(d.tool)) {
                DeleteManualTool(d);
            } else {
                Log.AddSysLog("Err:Tool T" + T(d.tool) + " did not exist", 6028);
                ShowMsg(Msg(24) + T(d.tool) + " " + Msg(112), MkError, MbOk);
            }
        }
    }
    // Closes a change that a failed step left open. The result is not looked at and no retry is
    // offered.
    if (d.opened) RunPlcEvent(kChangeEnd);
    // Without a valid magazine state the end event is not run, and the sequence takes the error
    // end.
    if (!MagStatusOk) return EndErr();
    step = Step::End;
    while (step == Step::End) step = EventStep(kEndEvent, Step::Close, Step::End);
    if (step == Step::Failed) return EndErr();
    EnableControls();
    FillGrid();
    SendMD();
    Ready();
    int missing = 0;
    DynCorrOk = CheckDynCorrections(missing);
    BuildManualToolList();
    Log.AddSysLog("Usr:Del Tool End");
}

}  // namespace tolvex
