/*
 * Runs one output change as a loop over three steps: the before-event, the switch with its booking
 * and delay, and the after-event. The caller supplies the device work as callbacks, and an empty
 * one is skipped. A failed event goes to OutputEventFailed, whose answer picks the next step or
 * leaves the loop for the failure exit at the end. Done logs the end text, Failed the error text.
 */
#include "machine/io/OutputProtocol.h"

#include "base/Log.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"

namespace tolvex {
namespace {

// A negative event number stands for no event and passes without a call; a failed event still
// passes while PlcErrStopMach is clear.
bool Passes(int event) { return event < 0 || RunPlcEvent(event) || !RPlc.PlcErrStopMach; }

void LogText(const std::string& text) {
    if (!text.empty()) Log.AddSysLog(text, 0);
}

enum class Step { Before, Switch, After };

}  // namespace

OutputChangeResult RunOutputChange(const OutputChange& c) {
    OutputChangeResult r;
    Step step = Step::Before;
    bool beforeIgnored = false;
    const std::string& title = c.title ? *c.title : std::string();
    // Where a failed before-event leads: the switch when ignored, the event
    // again when retried, the end otherwise.
    auto beforeFailed = [&]() {
        switch (OutputEventFailed(c.before, title)) {
            case OutRetryChoice::Ignore: beforeIgnored = true; step = Step::Switch; return true;
            case OutRetryChoice::Retry: step = Step::Before; return true;
            default: return false;
        }
    };
    for (;;) {
        if (step == Step::Before) {
            if (Passes(c.before)) step = Step::Switch;
            else if (!beforeFailed()) break;
            continue;
        }
        if (step == Step::Switch) {
            const SwitchResult sw = c.switchOutput ? c.switchOutput() : SwitchResult::Accepted;
            // Stored goes on through booking, delay and after-event like Accepted, but leaves
            // accepted false.
            r.accepted = sw == SwitchResult::Accepted;
            if (sw == SwitchResult::Refused) break;
            if (c.book) c.book();
            const DelayOutcome d = c.delay ? c.delay(beforeIgnored) : DelayOutcome::Ran;
            if (d == DelayOutcome::Interrupted) {
                r.end = OutputChangeEnd::Interrupted;
                return r;
            }
            if (d == DelayOutcome::FailsBefore) {
                r.accepted = false;  // the delay took the switch back
                // Ignore switches and books again, now with beforeIgnored true for the delay;
                // Retry goes back to the before-event.
                if (!beforeFailed()) break;
                continue;
            }
            step = Step::After;
            continue;
        }
        if (Passes(c.after)) {
            LogText(c.endText);
            r.end = OutputChangeEnd::Done;
            return r;
        }
        const OutRetryChoice choice = OutputEventFailed(c.after, title);
        if (choice == OutRetryChoice::Ignore) {
            LogText(c.endText);
            r.end = OutputChangeEnd::Done;
            return r;
        }
        // With step still at After, a retry repeats only the after-event.
        if (choice != OutRetryChoice::Retry) break;
        // Switched back meanwhile: the whole control again when the event asks for it.
        if (!(c.stillSet && c.stillSet()) && PlcEventProps(c.after).CtrlRepeat) step = Step::Before;
    }
    LogText(c.errText);
    r.end = OutputChangeEnd::Failed;
    return r;
}

}  // namespace tolvex
