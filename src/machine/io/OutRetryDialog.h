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

}  // namespace tolvex
