#pragma once
#include <functional>
#include <string>

namespace tolvex {

// PLC events run around a machine state (the machine modes, lubrication,
// rapid feed, parking) under one retry pattern. A failed event is passed
// over while PlcErrStopMach is off; otherwise an event without the retry
// dialog halts (RaiseHalt), and with it the operator ends (halt), ignores
// or retries in "TOutRetryDialog" (failureText its heading, the event's
// label its cause, Ignore as the event allows).
enum class GuardedEnd { Done, Halt };

// What the failure report of one failed event leads to.
enum class FailedEventReport { PassedOver, Ignore, Retry, Halt };
FailedEventReport ReportFailedPlcEvent(int event, const std::string& failureText);

// One event; a Retry runs it again from the start. Passed over and Ignore
// end as Done.
GuardedEnd RunGuardedPlcEvent(int event, const std::string& failureText);

// The first event, the action, the second event. A Retry of the first
// event runs it again; a Retry of the second runs the whole sequence again
// when actionUndone is given, the second event's repeat property is set
// and actionUndone says the action is no longer in effect, else only the
// second event again.
GuardedEnd RunGuardedPlcSequence(int firstEvent, int secondEvent, const std::function<void()>& action,
                                 const std::string& failureText, const std::function<bool()>& actionUndone = {});

}  // namespace tolvex
