#pragma once
#include <string>

namespace tolvex {

// The PLC events of the tool change and the two spindle checks, each with
// the retry rule every step of the change follows.

// A PLC configuration is loaded and the PLC is in use.
bool ToolChangePlcActive();

// Runs the event with the retry rule: true to go on (it passed, its failure
// passes while PlcErrStopMach is clear, or the operator chose Ignore);
// false when the operation fails (no PLC, an event without the retry
// dialog, or End: both raise the halt for the event). Once the link gave up
// on a command (GiveUpLatched), whatever it was may have run: no event is
// offered again nor ignored, and the operation fails.
bool RunToolEvent(int event, const std::string& heading);

// The retry rule for a failure already met (an event or a check): Passed
// when it may go on, Retry when the operator wants it again, Failed else.
enum class FailedStep { Passed, Retry, Failed };
FailedStep AfterFailedToolEvent(int event, const std::string& heading);

// The tool-present sensor's two events (120, 121) are there to ask.
bool ToolChangeSensorInUse();

// The spindle checks: "LOADED" (event 120 must succeed, 121 fail) and
// "EMPTY" (121 succeed, 120 fail). Made only while the PLC is active and
// both events have a text; otherwise Skipped, which counts as passed.
// NotMade: an event of the check was cut short, by the link's failure
// (Halted raised in it) or by the operator's halt, so the check tells
// nothing of the spindle; it is no pass, and nothing is said of the spindle.
enum class SpindleCheck { Passed, Skipped, Failed, NotMade };
enum class SpindleCheckKind { Loaded, Empty };
struct SpindleCheckResult {
    SpindleCheck result = SpindleCheck::Passed;
    int failedEvent = 0;  // the event that answered wrongly
};
// One check; a failure is logged ("Err:Spindle LOADED check FAILED" with
// 3006 / 3007, "... EMPTY ..." with 3004 / 3005) and, when the spindle
// answered, shown with message 24, `tool`, a blank and message 194 (LOADED)
// or 192 (EMPTY).
SpindleCheckResult CheckSpindle(SpindleCheckKind kind, int tool);
// Passed, or Skipped: the spindle may be taken as the check wanted it.
bool CheckPassed(const SpindleCheckResult& r);

}  // namespace tolvex
