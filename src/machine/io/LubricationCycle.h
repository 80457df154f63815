#pragma once

namespace tolvex {

// The periodic lubrication: a main timer that starts a lubrication every
// LubricationInterval seconds while the machine mode allows it, and an end
// timer that stops it LubricationDuration seconds later. The timers are
// windows' timers, shown on these targets: the interval in ms starts one,
// "0" stops it (Display::LubricationTimer, Display::LubricationEndTimer).

// The digital-I/O set-up's step: with a lubrication output wired the main
// timer runs at the interval (the end timer waits for a tick); otherwise
// both stop.
void SetUpLubricationTimers();

// The main timer's tick: in Ready with LubricationOnIdle, in Wait with
// LubricationOnWait or in Busy with LubricationOnRun, the lubrication goes on
// and the end timer starts.
void DioLubMainTimerTimer();
// The end timer's tick: the lubrication goes off and the end timer stops;
// an off the unit did not take is sent again at its next tick.
void DIoLubTimerTimer();

}  // namespace tolvex
