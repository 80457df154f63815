#pragma once
#include <cstdint>

namespace tolvex {

// When coolant and air blow were last switched on (date numbers; 0 never).
extern double CoolantOnTime;
extern double AirblowOnTime;

// Waits ms milliseconds with the window alive and a countdown on the state
// line. An interruptible dwell also ends when an input that may interrupt Ip1
// is at its active level, or on a halt request. True when the whole time ran
// out and no halt was asked for; DwellRunning stays set otherwise. A busy
// answer to an input read is asked again (the busy rule); a read that fails,
// or one the unit kept busy past the bound, ends an interruptible dwell at
// once: false with Halted, DwellRunning clear.
bool Dwell(int32_t ms, bool interruptible);

// What is left of a delay of whole seconds that started at the date number
// `since` (0: not started, nothing is taken off). Only the time of day of the
// difference counts.
int64_t DelayLeftSeconds(int64_t seconds, double since);

// The deferred start delays of coolant and air blow: what is left of the
// configured delay since the output was switched on.
void WaitCoolantDelay();
void WaitAirblowDelay();

}  // namespace tolvex
