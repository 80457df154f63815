/*
 * Runs the PLC events of a tool change and decides what a failed one means: go on, try again or
 * fail. RunToolEvent repeats one event until it passes or AfterFailedToolEvent settles it.
 * CheckSpindle asks the two sensor events, of which one must pass and the other fail, and leaves
 * retrying to its caller, who hands failedEvent to AfterFailedToolEvent.
 */
#include "machine/toolchange/ToolChangeEvents.h"

#include "base/Log.h"
#include "comm/link/LinkState.h"
#include "base/MsgTable.h"
#include "dialogs/MessageBox.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "machine/moves/UnitSetup.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"

namespace tolvex {
namespace {

constexpr int kToolPresent = 120;
constexpr int kSpindleEmpty = 121;

// A negative number becomes a huge size_t in the cast, so the one bound check turns it away too.
bool HasBody(int event) {
    const auto at = static_cast<size_t>(event);
    return at < RPlc.EventBodies.size() && !RPlc.EventBodies[at].empty();
}

}  // namespace

bool ToolChangePlcActive() { return PlcCfgOk != 0 && RPlc.Use != 0; }

bool ToolChangeSensorInUse() { return ToolChangePlcActive() && HasBody(kToolPresent) && HasBody(kSpindleEmpty); }

FailedStep AfterFailedToolEvent(int event, const std::string& heading) {
    // Tested before PlcErrStopMach, so that a give-up fails the operation even where failed events
    // are otherwise let pass.
    if (GiveUpLatched()) {
        RaiseHalt(event);
        return FailedStep::Failed;
    }
    if (!RPlc.PlcErrStopMach) return FailedStep::Passed;
    if (!ToolChangePlcActive()) return FailedStep::Failed;
    if (!PlcEventProps(event).Retry) {
        RaiseHalt(event);
        return FailedStep::Failed;
    }
    switch (ChoiceAfterFailedEvent(event, heading)) {
        case OutRetryChoice::Ignore: return FailedStep::Passed;
        case OutRetryChoice::Retry: return FailedStep::Retry;
        case OutRetryChoice::End: break;
    }
    RaiseHalt(event);
    return FailedStep::Failed;
}

bool RunToolEvent(int event, const std::string& heading) {
    for (;;) {
        if (RunPlcEvent(event)) return true;
        switch (AfterFailedToolEvent(event, heading)) {
            case FailedStep::Passed: return true;
            case FailedStep::Failed: return false;
            case FailedStep::Retry: break;
        }
    }
}

SpindleCheckResult CheckSpindle(SpindleCheckKind kind, int tool) {
    if (!ToolChangeSensorInUse()) return {SpindleCheck::Skipped, 0};
    const bool loaded = kind == SpindleCheckKind::Loaded;
    const int must = loaded ? kToolPresent : kSpindleEmpty;
    const int mustNot = loaded ? kSpindleEmpty : kToolPresent;
    // An event that failed because it was cut short gave no answer: the
    // second event's failure is a pass only when its test was made.
    bool cut = false;
    const auto answered = [&cut](int event) {
        // A Halted that was already set before the event does not count as cutting it short; a
        // HaltRequest does whenever the event fails.
        const bool before = Halted;
        const bool passed = RunPlcEvent(event);
        cut = !passed && ((Halted && !before) || HaltRequest);
        return passed;
    };
    // For LOADED, 120 passing and 121 failing uncut leave this at 0; 121 passing, or cut short,
    // makes it 121. Once 120 fails, 121 is not asked, so `cut` belongs to the last event run.
    int failed = 0;
    if (!answered(must)) failed = must;
    else if (answered(mustNot) || cut) failed = mustNot;
    if (failed == 0) return {SpindleCheck::Passed, 0};
    const int code = loaded ? (failed == must ? 3006 : 3007) : (failed == must ? 3004 : 3005);
    Log.AddSysLog(loaded ? "Err:Spindle LOADED check FAILED" : "Err:Spindle EMPTY check FAILED", code);
    if (cut) return {SpindleCheck::NotMade, failed};
    ShowMsg(Msg(24) + std::to_string(tool) + " " + Msg(loaded ? 194 : 192), MkError, MbOk);
    return {SpindleCheck::Failed, failed};
}

bool CheckPassed(const SpindleCheckResult& r) {
    return r.result == SpindleCheck::Passed || r.result == SpindleCheck::Skipped;
}

}  // namespace tolvex
