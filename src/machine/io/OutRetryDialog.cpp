/*
 * Turns a failed PLC event into End, Ignore or Retry: OutputEventFailed asks
 * ChoiceAfterFailedEvent, which reads the event's properties and puts the question through
 * AskOutRetry only when they ask for a retry.
 */
#include "machine/io/OutRetryDialog.h"

#include "base/Operator.h"
#include "machine/moves/UnitSetup.h"
#include "plc/PlcRecord.h"
#include "plc/PlcSeam.h"

namespace tolvex {

OutRetryChoice AskOutRetry(const std::string& heading, const std::string& cause, bool ignoreEnabled) {
    Question q{OutRetryDialogName, cause};
    q.safeResult = static_cast<int>(OutRetryChoice::End);
    q.items.push_back(heading);
    q.buttons = ignoreEnabled ? 1 : 0;
    const int r = Op().Ask(q).result;
    if (r == 2) return OutRetryChoice::Retry;
    // An answer of 1 while Ignore was disabled falls through to End, so the event's own setting
    // holds whatever the form returns.
    if (r == 1 && ignoreEnabled) return OutRetryChoice::Ignore;
    return OutRetryChoice::End;
}

OutRetryChoice ChoiceAfterFailedEvent(int event, const std::string& heading) {
    const TPlcEventProps props = PlcEventProps(event);
    if (!props.Retry) return OutRetryChoice::End;
    std::string cause;
    MsgText(event, cause);
    return AskOutRetry(heading, cause, props.Ignore != 0);
}

OutRetryChoice OutputEventFailed(int event, const std::string& heading) {
    if (!PlcCfgOk || RPlc.PlcCfgName.empty()) return OutRetryChoice::End;
    const OutRetryChoice choice = ChoiceAfterFailedEvent(event, heading);
    // Ignore and Retry raise nothing, so the caller can go on.
    if (choice == OutRetryChoice::End) RaiseHalt(event);
    return choice;
}

}  // namespace tolvex
