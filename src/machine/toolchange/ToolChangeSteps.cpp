#include "machine/toolchange/ToolChangeSteps.h"

#include <algorithm>
#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Operator.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "lang/NamedTexts.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/moves/ShowPosition.h"
#include "machine/interrupt/LineSteps.h"
#include "machine/io/IpOutputs.h"
#include "machine/io/MachineButtons.h"
#include "machine/OutputStates.h"
#include "machine/moves/MoveLoop.h"
#include "machine/moves/PointMoves.h"
#include "machine/moves/PositionReadback.h"
#include "machine/moves/UnitSetup.h"
#include "machine/toolchange/ToolChangeEvents.h"
#include "machine/PlcSeam.h"
#include "stats/StatsRecord.h"
#include "tools/SpindleTool.h"
#include "tools/ToolQueries.h"
#include "machine/moves/Overrides.h"
#include "machine/ToolChangeRun.h"
#include "base/runstate/MagazineState.h"

namespace tolvex {
namespace {

constexpr int kToolPresentEvent = 120;
constexpr int kSpindleEmptyEvent = 121;
constexpr int kAtcLoadEvent = 8;
constexpr int kAtcUnloadEvent = 9;

struct StepKind {
    bool unload;
    bool automatic;
    const char* start;  // the start line before the tool number
    const char* kind;
    int failCode;
};

int StepTool(const StepKind& s) { return s.unload ? SpindleTool.LastTool : SpindleTool.AktTool; }

SpindleCheckKind CheckBefore(const StepKind& s) { return s.unload ? SpindleCheckKind::Loaded : SpindleCheckKind::Empty; }
SpindleCheckKind CheckAfter(const StepKind& s) { return s.unload ? SpindleCheckKind::Empty : SpindleCheckKind::Loaded; }

// The EMPTY check names the tool that must be out, the LOADED check the
// tool of the step.
int CheckedTool(SpindleCheckKind kind, const StepKind& s) {
    return kind == SpindleCheckKind::Empty ? SpindleTool.LastTool : StepTool(s);
}

const std::string& Heading(const StepKind& s) {
    if (!s.automatic) return StrOutIntMTCCtrl;
    return s.unload ? StrOutIntAtcUnload : StrOutIntAtcLoad;
}

// The magazine place that holds `tool`, 0 for none.
int MagazinePlaceOf(int tool) {
    const int places = std::min(Glob.MaxToolPos, MagazineSize);
    for (int p = 1; p <= places; ++p)
        if (Glob.RVymenaNastroje.ToolsInMag[static_cast<size_t>(p)] == tool) return p;
    return 0;
}

enum class Phase { Before, Action, After, Done, Failed };

// A check of the spindle with its retry handling; `skipped` notes a check
// whose events are missing, `notMade` one cut short.
Phase Check(SpindleCheckKind kind, const StepKind& s, Phase next, Phase again, bool& skipped, bool& notMade,
            const std::string& overrideBack) {
    const SpindleCheckResult r = CheckSpindle(kind, CheckedTool(kind, s));
    if (r.result == SpindleCheck::Skipped) skipped = true;
    notMade = r.result == SpindleCheck::NotMade;
    if (CheckPassed(r)) return next;
    if (!overrideBack.empty()) BookUnitFeedOverride(FeedOverride, SendIp1(overrideBack));
    switch (AfterFailedToolEvent(r.failedEvent, Heading(s))) {
        case FailedStep::Passed: return next;
        case FailedStep::Retry: return again;
        case FailedStep::Failed: break;
    }
    return Phase::Failed;
}

Phase AutomaticAction(const StepKind& s, bool& givenUp) {
    const int event = s.unload ? kAtcUnloadEvent : kAtcLoadEvent;
    const uint32_t giveUps = GiveUpCount();
    const bool passed = RunPlcEvent(event);
    // A command of the event given up on may have run: the event is not
    // offered again, nor ignored; the caller asks the spindle.
    if (GiveUpCount() != giveUps) {
        givenUp = true;
        return Phase::Failed;
    }
    if (passed) {
        ToolChangeRun.ToolLastPos = MagazinePlaceOf(StepTool(s));
        return Phase::After;
    }
    ShowMsg(Msg(24) + std::to_string(StepTool(s)) + " " + Msg(s.unload ? 115 : 116), MkError, MbOk);
    switch (AfterFailedToolEvent(event, Heading(s))) {
        case FailedStep::Passed: return Phase::After;
        case FailedStep::Retry: return Phase::Action;
        case FailedStep::Failed: break;
    }
    return Phase::Failed;
}

bool MoveThere() {
    return WithInterruptService([] { MoveToTarget(); }) && !Halted;
}

// The spindle at the work point, the operator asked to take the tool out or
// put it in. False when the machine could not be brought there.
bool BringToWorkPoint(bool skipped) {
    if (!BookUnitFeedOverride(1, SendIp1("XM100")) || !SendIp1("B100")) return false;
    LastBValue = 100;
    if (!WithInterruptService([] { SendMoveIp1('L'); })) return false;
    ReadPositionIp1();
    if (Halted) return false;
    CurSteps = LastReadSteps;
    if (skipped && Glob.RequireSpindleCheck) return false;
    SetSpeedModeVNIp1();
    if (!SendIp1("B" + std::to_string(Glob.MaxSpeedValue))) return false;
    LastBValue = Glob.MaxSpeedValue;
    if (!MoveThere()) return false;
    AxisPos4 work;
    WorkPointTarget(Glob.WorkPointUse, work);
    DestSteps = MmToStepsIp1(work);
    return MoveThere();
}

Phase ManualAction(const StepKind& s, bool skipped, const std::string& overrideBack) {
    if (!BringToWorkPoint(skipped)) return Phase::Failed;
    ShowPosition();
    Op().Show(Display::ToolReleaseTimer, "1");
    TClampBtnEnab();
    if (Glob.DynamicCorrectionCheck && Tools().IsManualTool(SpindleTool.AktTool)) ShowWarn(Msg(411));
    const int tool = StepTool(s);
    ShowMsg(Msg(s.unload ? 119 : 114) + std::to_string(tool), MkInfo, MbOk, s.unload ? 2 : 1);
    Op().Show(Display::ToolReleaseTimer, "0");
    TClampBtnDisab();
    if (MsgResult == MrOk) {
        if (OutputStates.ToolReleased[0]) SetTClampOff();
        return Phase::After;
    }
    Log.AddSysLog("Usr:T" + std::to_string(SpindleTool.AktTool) + (s.unload ? " manual unload" : " manual load") +
                  " canceled by user");
    BookUnitFeedOverride(FeedOverride, SendIp1(overrideBack));
    switch (AfterFailedToolEvent(s.unload ? kToolPresentEvent : kSpindleEmptyEvent, Heading(s))) {
        case FailedStep::Passed: return Phase::After;
        case FailedStep::Retry: return Phase::Before;
        case FailedStep::Failed: break;
    }
    return Phase::Failed;
}

StepEnd AfterGiveUp(const StepKind& s, int tool) {
    const SpindleHolds holds = SpindleAfterGiveUp();
    if (holds == SpindleHolds::Unknown) {
        Log.AddSysLog("Err:Tool in spindle unknown, recorded as none", 0);
        SpindleTool.Unknown = 1;
        MagStatusOk = 0;
    } else {
        Log.AddSysLog(std::string("Sys:Tool in spindle by its sensor: ") +
                          (holds == SpindleHolds::Tool ? "T" + std::to_string(tool) : std::string("none")),
                      0);
    }
    const bool toolIn = holds == SpindleHolds::Tool;
    return toolIn == s.unload ? StepEnd::Failed : StepEnd::ActionUnconfirmed;
}

StepEnd RunStep(const StepKind& s) {
    if (s.automatic && !ToolChangePlcActive()) return StepEnd::Done;
    if (s.unload && SpindleTool.LastTool <= 0) return StepEnd::Done;
    const int tool = StepTool(s);
    Log.AddSysLog(std::string(s.start) + std::to_string(tool));
    // The manual steps give the operator's feed override back before each retry question.
    const std::string overrideBack = s.automatic ? "" : "XM" + std::to_string(RoundHalfEven(FeedOverride * 100));
    bool skipped = false;
    // The action ran, and the last check after it was cut short.
    bool actionRan = false;
    bool afterNotMade = false;
    bool givenUp = false;
    // The give-ups before the action last ran: one that came in the check
    // after it leaves the action's end unknown as much as one of its own.
    uint32_t giveUpsBeforeAction = GiveUpCount();
    Phase phase = Phase::Before;
    while (phase != Phase::Done && phase != Phase::Failed) {
        bool notMade = false;
        switch (phase) {
            case Phase::Before:
                skipped = false;
                actionRan = false;
                phase = Check(CheckBefore(s), s, Phase::Action, Phase::Before, skipped, notMade, overrideBack);
                break;
            case Phase::Action:
                giveUpsBeforeAction = GiveUpCount();
                phase = s.automatic ? AutomaticAction(s, givenUp) : ManualAction(s, skipped, overrideBack);
                actionRan = phase == Phase::After;
                break;
            case Phase::After:
                phase = Check(CheckAfter(s), s, Phase::Done, Phase::After, skipped, notMade, overrideBack);
                afterNotMade = notMade;
                break;
            default: break;
        }
    }
    const std::string name = "Tool T" + std::to_string(tool) + " " + s.kind;
    if (phase == Phase::Failed) {
        Log.AddSysLog("Err:" + name + " FAILED", s.failCode);
        if (givenUp || (actionRan && GiveUpCount() != giveUpsBeforeAction)) return AfterGiveUp(s, tool);
        return actionRan && afterNotMade ? StepEnd::ActionUnconfirmed : StepEnd::Failed;
    }
    Log.AddSysLog("Sys:" + name + " OK");
    if (s.unload && tool >= 1 && tool <= MagazineSize) ++Rstatistic.Tools[static_cast<size_t>(tool)].UnloadCnt;
    return StepEnd::Done;
}

}  // namespace

StepEnd AtcUnload() { return RunStep({true, true, "Sys:Atc Unload T", "unload (auto)", 3015}); }
StepEnd AtcLoad() { return RunStep({false, true, "Sys:Atc Load T", "load (auto)", 3016}); }
StepEnd ManualUnload() { return RunStep({true, false, "Sys:Man Unload T", "unload (manual)", 3013}); }
StepEnd ManualLoad() { return RunStep({false, false, "Sys:Man Load T", "load (manual)", 3014}); }

SpindleHolds SpindleAfterGiveUp() {
    // What the given-up command left halted is the caller's to keep; these
    // are no work of the change, only the clamp shut and the sensor read.
    const bool halted = Halted;
    Halted = false;
    if (OutputStates.ToolReleased[0]) SetTClampOff();
    SpindleHolds holds = SpindleHolds::Unknown;
    const uint32_t giveUps = GiveUpCount();
    if (!OutputStates.ToolReleased[0] && ToolChangeSensorInUse()) {
        const bool present = RunPlcEvent(kToolPresentEvent);
        const bool empty = RunPlcEvent(kSpindleEmptyEvent);
        if (GiveUpCount() == giveUps && present != empty) holds = present ? SpindleHolds::Tool : SpindleHolds::Nothing;
    }
    Halted = Halted || halted;
    return holds;
}

void WorkPointTarget(const AxisFlags4& use, AxisPos4& p) {
    PollPositionIp1();
    p = CurPosMm;
    if (use.X) p.X = Glob.WorkPoint.X;
    if (use.Y) p.Y = Glob.WorkPoint.Y;
    if (use.Z) p.Z = Glob.WorkPoint.Z;
}

}  // namespace tolvex
