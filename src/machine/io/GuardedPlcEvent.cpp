/*
 * Runs PLC events and turns a failure into going on, trying again or halting. ReportFailedPlcEvent
 * takes that decision and both runners loop on it. It raises the halt itself, so a caller that
 * gets Halt need only stop.
 */
#include "machine/io/GuardedPlcEvent.h"

#include "machine/moves/OutRetryDialogLogic.h"
#include "machine/moves/UnitSetup.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"

namespace tolvex {
FailedEventReport ReportFailedPlcEvent(int event, const std::string& failureText) {
    if (!RPlc.PlcErrStopMach) return FailedEventReport::PassedOver;
    switch (ChoiceAfterFailedEvent(event, failureText)) {
        case OutRetryChoice::Ignore:
            return FailedEventReport::Ignore;
        case OutRetryChoice::Retry:
            return FailedEventReport::Retry;
        case OutRetryChoice::End:
            break;
    }
    RaiseHalt(event);
    return FailedEventReport::Halt;
}

GuardedEnd RunGuardedPlcEvent(int event, const std::string& failureText) {
    while (!RunPlcEvent(event)) {
        const FailedEventReport r = ReportFailedPlcEvent(event, failureText);
        if (r == FailedEventReport::Halt) return GuardedEnd::Halt;
        if (r != FailedEventReport::Retry) break;
    }
    return GuardedEnd::Done;
}

GuardedEnd RunGuardedPlcSequence(int firstEvent, int secondEvent, const std::function<void()>& action,
                                 const std::string& failureText, const std::function<bool()>& actionUndone) {
    for (;;) {
        // A first event that was ignored or passed over still lets the action run; only Halt
        // prevents it.
        if (RunGuardedPlcEvent(firstEvent, failureText) == GuardedEnd::Halt) return GuardedEnd::Halt;
        action();
        for (;;) {
            if (RunPlcEvent(secondEvent)) return GuardedEnd::Done;
            const FailedEventReport r = ReportFailedPlcEvent(secondEvent, failureText);
            if (r == FailedEventReport::Halt) return GuardedEnd::Halt;
            if (r != FailedEventReport::Retry) return GuardedEnd::Done;
            // The break leaves just the inner loop, so the sequence starts over with the first
            // event; otherwise the second event alone runs again. actionUndone is tested before
            // use because calling an empty std::function throws.
            if (actionUndone && PlcEventProps(secondEvent).CtrlRepeat && actionUndone()) break;
        }
    }
}

}  // namespace tolvex
