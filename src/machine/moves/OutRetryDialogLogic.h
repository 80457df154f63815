#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// The output retry dialog "TOutRetryDialog", asked after a failed PLC event
// around an output. The question carries the cause (LabOutIntrCause) as its
// text, the heading (LbOutIntr) as its first item, and buttons 1 when the
// Ignore button (SbtnOutIgnore) is enabled, 0 when not.
enum class OutRetryChoice : uint8_t { End = 0, Ignore = 1, Retry = 2 };
constexpr const char* OutRetryDialogName = "TOutRetryDialog";

// The form's answer text when the operator enabled Ignore himself (Shift+I)
// on an event that does not offer it: his Ignore then counts.
constexpr const char* OutRetryIgnoreForced = "ignore forced";

// The operator's choice; any answer the dialog does not offer counts as End,
// and so does a question that no form answers.
OutRetryChoice AskOutRetry(const std::string& heading, const std::string& cause, bool ignoreEnabled);

// What follows a failed PLC event around an output: End when the event does
// not ask for the retry dialog, else the operator's choice in the dialog with
// the event's title as the cause and Ignore as the event allows.
OutRetryChoice ChoiceAfterFailedEvent(int event, const std::string& heading);

// The same for the outputs and the spindle, which end quietly (End, nothing
// raised) while no PLC configuration is loaded and named, and raise the halt
// (RaiseHalt) themselves when the answer is End.
OutRetryChoice OutputEventFailed(int event, const std::string& heading);

// The form's side (gui/machine/OutRetryDialog.h): its result, set to
// Retry at every opening so that a close by the window repeats the event.
extern OutRetryChoice OutRetryResult;
// Opening: "Sys:OutRetryDg Open", the result Retry.
void OutRetryFormShow();
// The three buttons: the result and "Usr:Retry", "Usr:Ignore", "Usr:End".
void OutRetryRetryClick();
void OutRetryIgnoreClick();
void OutRetryEndClick();
// Closing: "Sys:OutRetryDg Close:Exit", ":Ignore" or ":Retry" by the result.
void OutRetryFormClose();
// A key press: Shift+I toggles the ignore button; every press logs its
// state. `offered`: the event allows Ignore; `cause` names the event, logged
// with the time when the operator enables Ignore the event does not allow.
// Returns the ignore button's new state.
bool OutRetryKeyDown(int key, bool shift, bool ignoreEnabled, bool offered, const std::string& cause);

// Where the form opens: after the start-up at the main window's top right
// corner, 15 pixels in (on the operator screen, GUItype 1, left of the
// milling panel and 5 pixels in); during the start-up centred on the screen.
struct OutRetryRect {
    int left = 0, top = 0, width = 0, height = 0;
};
OutRetryRect OutRetryPosition(bool startupDone, const OutRetryRect& main, int width, int height, int millPanelWidth,
                              int screenWidth, int screenHeight);

}  // namespace tolvex
