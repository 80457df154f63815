/*
 * Turns a failed PLC event into End, Ignore or Retry, and keeps the dialog form's state and log
 * lines. The event's properties decide whether the operator is asked at all; if so, his answer is
 * reduced to one of the three, and OutputEventFailed raises the halt on End. The form's handlers
 * share OutRetryResult: opening resets it, a button sets it, closing logs it.
 */
#include "machine/moves/OutRetryDialogLogic.h"

#include "base/Log.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "machine/moves/UnitSetup.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"

namespace tolvex {

OutRetryChoice AskOutRetry(const std::string& heading, const std::string& cause, bool ignoreEnabled) {
    Question q{OutRetryDialogName, cause};
    q.safeResult = static_cast<int>(OutRetryChoice::End);
    q.items.push_back(heading);
    q.buttons = ignoreEnabled ? 1 : 0;
    const Answer a = Op().Ask(q);
    const int r = a.result;
    // Retry counts whatever the state of Ignore, but a 1 needs Ignore offered or the forced text:
    // with ignoreEnabled false and any other text it falls through to End.
    if (r == 2) return OutRetryChoice::Retry;
    if (r == 1 && (ignoreEnabled || a.text == OutRetryIgnoreForced)) return OutRetryChoice::Ignore;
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
    // End may come back without a question, as an event whose Retry is 0 gets it directly; the
    // halt is raised for it just the same.
    const OutRetryChoice choice = ChoiceAfterFailedEvent(event, heading);
    if (choice == OutRetryChoice::End) RaiseHalt(event);
    return choice;
}

OutRetryChoice OutRetryResult = OutRetryChoice::Retry;

void OutRetryFormShow() {
    Log.AddSysLog("Sys:OutRetryDg Open");
    OutRetryResult = OutRetryChoice::Retry;
}

void OutRetryRetryClick() {
    OutRetryResult = OutRetryChoice::Retry;
    Log.AddSysLog("Usr:Retry");
}

void OutRetryIgnoreClick() {
    OutRetryResult = OutRetryChoice::Ignore;
    Log.AddSysLog("Usr:Ignore");
}

void OutRetryEndClick() {
    OutRetryResult = OutRetryChoice::End;
    Log.AddSysLog("Usr:End");
}

void OutRetryFormClose() {
    switch (OutRetryResult) {
        case OutRetryChoice::End: Log.AddSysLog("Sys:OutRetryDg Close:Exit"); break;
        case OutRetryChoice::Ignore: Log.AddSysLog("Sys:OutRetryDg Close:Ignore"); break;
        case OutRetryChoice::Retry: Log.AddSysLog("Sys:OutRetryDg Close:Retry"); break;
    }
}

bool OutRetryKeyDown(int key, bool shift, bool ignoreEnabled, bool offered, const std::string& cause) {
    // The flag is this function's own copy, so the caller must keep the returned state or the
    // toggle is lost.
    if (shift && (key == 'I' || key == 'i')) {
        ignoreEnabled = !ignoreEnabled;
        // Ignoring an event its configuration forbids is the operator's
        // own decision; the log keeps which event it was (the line's time
        // stamp says when).
        if (ignoreEnabled && !offered) Log.AddSysLog("Usr:OutRetryDg Ignore forced (" + cause + ")");
    }
    Log.AddSysLog(ignoreEnabled ? "Sys:OutRetryDg Ignore enabled" : "Sys:OutRetryDg Ignore disabled");
    return ignoreEnabled;
}

OutRetryRect OutRetryPosition(bool startupDone, const OutRetryRect& main, int width, int height, int millPanelWidth,
                              int screenWidth, int screenHeight) {
    OutRetryRect r{0, 0, width, height};
    if (!startupDone) {
        r.top = screenHeight / 2 - height / 2;
        r.left = screenWidth / 2 - width / 2;
        return r;
    }
    r.top = main.top;
    // With main.left 100, main.width 1000, width 300 and millPanelWidth 200, left becomes 595 for
    // GUItype 1 and 785 otherwise.
    r.left = Glob.GUItype == 1 ? main.left + main.width - width - millPanelWidth - 5
                               : main.left + main.width - width - 15;
    return r;
}

}  // namespace tolvex
