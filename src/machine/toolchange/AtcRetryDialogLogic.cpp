/*
 * Holds the state and handlers of the dialog that asks how to go on after a failed tool change
 * phase. UpdateAtcRetryDialog fills the view, which must happen before AskAtcRetry because the
 * question takes its text from there. The form's handlers and AskAtcRetry share AtcRetryChoice: a
 * button sets it, the close handler logs it, and the answer finally overwrites it.
 */
#include "machine/toolchange/AtcRetryDialogLogic.h"

#include "base/Log.h"
#include "base/Operator.h"
#include "lang/NamedTexts.h"
#include "machine/toolchange/ToolChangeEvents.h"

namespace tolvex {

uint8_t AtcRetryChoice = AtcRetry;
TAtcRetryView AtcRetryView;

namespace {

constexpr int kRetryEvent = 175;
constexpr int kEndWithPlcEvent = 176;
constexpr int kEndNoPlcEvent = 177;

// A button's event; true when it passed (or was let pass).
bool ButtonEvent(uint8_t choice, int event, const std::string& heading) {
    // Stored before the event runs, so the choice stands even when the event fails and the button
    // returns false.
    AtcRetryChoice = choice;
    return RunToolEvent(event, heading);
}

}  // namespace

void UpdateAtcRetryDialog(const AtcLamps& lamps, int lastTool, int newTool) {
    TAtcRetryView& v = AtcRetryView;
    v.unloadInfo = StrATCUnload + std::to_string(lastTool);
    v.loadInfo = StrATCLoad + std::to_string(newTool);
    for (size_t i = 0; i < lamps.size(); ++i) {
        switch (lamps[i]) {
            case LampWaiting: v.brush[i] = "yellow", v.value[i] = StrPhaseWait; break;
            case LampOk: v.brush[i] = "lime", v.value[i] = StrPhaseOk; break;
            case LampError: v.brush[i] = "red", v.value[i] = StrPhaseErr; break;
            // Takes LampNotDone and also a value outside the enum, so each row gets a brush and a
            // text.
            default: v.brush[i] = "grey", v.value[i] = StrPhaseSkip; break;
        }
    }
}

uint8_t AskAtcRetry() {
    Question q{AtcRetryDialogName, AtcRetryView.loadInfo};
    // Zero, the choice that runs no further PLC event, is the result named for a question that
    // gets no proper answer.
    q.safeResult = AtcEndNoPlc;
    const int r = Op().Ask(q).result;
    // Only 2 (retry) and 1 (end with PLC) pass through; another result, say 7, becomes 0, so
    // callers see just the three known choices.
    AtcRetryChoice = r == AtcRetry || r == AtcEndWithPlc ? static_cast<uint8_t>(r) : static_cast<uint8_t>(AtcEndNoPlc);
    return AtcRetryChoice;
}

void AtcRetryFormShow() {
    Log.AddSysLog("Sys:Atc RetryDg Open");
    AtcRetryChoice = AtcRetry;
}

bool AtcRetryRetryClick() {
    Log.AddSysLog("Usr:Retry Start");
    const bool ok = ButtonEvent(AtcRetry, kRetryEvent, StrOutIntAtcRetryRepeat);
    Log.AddSysLog(ok ? "Usr:Retry End" : "Usr:Retry End (err)");
    return ok;
}

bool AtcRetryEndClick() {
    Log.AddSysLog("Usr:End with PLC Start");
    const bool ok = ButtonEvent(AtcEndWithPlc, kEndWithPlcEvent, StrOutIntAtcRetryEndWPlc);
    Log.AddSysLog("Usr:End with PLC End");
    return ok;
}

bool AtcRetryExitClick() {
    Log.AddSysLog("Usr:End no PLC Start");
    const bool ok = ButtonEvent(AtcEndNoPlc, kEndNoPlcEvent, StrOutIntAtcRetryEndNoPlc);
    Log.AddSysLog(ok ? "Usr:End no PLC End" : "Usr:End no PLC End (err)");
    return ok;
}

void AtcRetryFormClose() {
    switch (AtcRetryChoice) {
        case AtcEndNoPlc: Log.AddSysLog("Sys:AtcRetry Close:Exit (no PLC)"); break;
        case AtcEndWithPlc: Log.AddSysLog("Sys:AtcRetry Close:Exit (w PLC)"); break;
        default: Log.AddSysLog("Sys:AtcRetry Close:Retry"); break;
    }
}

}  // namespace tolvex
