#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// The main window's 40 ms supervision timer (IntTimer) while the program is
// idle: the hardware buttons on every tick, and at most once per
// IntTimerDetect ms the input pass (lock cause and its box, the hot-plug
// watch, the inputs of up to six units, the analog overrides, the input
// LEDs, an active interrupt input of Ip1). The timer is off while a tick
// runs and switched on at its end, so a button's long action runs inside
// the tick with the timer off.

// The warning shape of the cause box (Display::InterruptWarn): "red" or
// "maroon", one toggle per pass.

// End of the last input pass and start of the current tick (platform clock, ms).
extern uint64_t LastPollTime;
extern uint64_t TickStart;

// One tick. `windowFocused`: the main window has the focus (without
// CtrlMinWin nothing is polled while it has not).
void IntTimerTimer(bool windowFocused);

// The tick's end: ButtonPollBusy (the supervision's and the tool-release
// timer's common busy mark) cleared, with `advance` the hot-plug position
// moved on, the timer on.
void FinishIntTimerTick(bool advance);

// Puts the supervision's state back (the warning colour, the stamps).
void ResetSupervision();

}  // namespace tolvex
