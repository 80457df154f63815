#pragma once
#include <functional>
#include <string>

namespace tolvex {

// The protocol of an output of Ip1 or of a digital unit: the before-event,
// the switch, the booking, the delay, the after-event; a failed event (with
// PlcErrStopMach) goes to the retry dialog or halts (OutputEventFailed).
// The loop has no bound of its own: it ends when the events pass or the
// operator ends or ignores.

enum class DelayOutcome {
    Ran,          // the delay ran out (or there was none)
    Interrupted,  // ends the change without the after-event
    FailsBefore,  // treated as a failed before-event (the laser's missing OK signal)
};

enum class SwitchResult { Accepted, Stored, Refused };

struct OutputChange {
    int before = -1;  // PLC events
    int after = -1;
    const std::string* title = nullptr;  // heading of the retry dialog
    // Switches the output: taken by the unit, stored for the hand-wheel loop,
    // or refused, which ends the change as failed with nothing booked.
    std::function<SwitchResult()> switchOutput;
    // Flag, tag, statistics and codes of the new state.
    std::function<void()> book;
    // The start delay; `beforeIgnored` when the operator ignored the failed
    // before-event. None: no delay.
    std::function<DelayOutcome(bool beforeIgnored)> delay;
    // The output's flag still has the value this change set.
    std::function<bool()> stillSet;
    std::string endText;
    std::string errText;
};

enum class OutputChangeEnd { Done, Failed, Interrupted };
struct OutputChangeResult {
    OutputChangeEnd end = OutputChangeEnd::Failed;
    bool accepted = false;  // the unit took the switch (false before it ran)
};

OutputChangeResult RunOutputChange(const OutputChange& change);

}  // namespace tolvex
