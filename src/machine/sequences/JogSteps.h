#pragma once

namespace tolvex {

// One click of a jog button of the jog, drilling and reference-point panels:
// a step of Ip1 or of the independent Z unit from where it stands. `step` in
// mm (degrees for A): 9999 is the whole travel of that direction, a step
// below 1e-6 is one motor step; the target never leaves the travel. `speed`
// in mm/s goes to the move. A click while a manual move runs (JogMoveBusy)
// does nothing.

// A manual move is running; the service moves set it, homing and the
// interrupt handler use it too.
extern bool JogMoveBusy;

void JogStepXPlus(long double step, long double speed);
void JogStepXMinus(long double step, long double speed);
void JogStepYPlus(long double step, long double speed);
void JogStepYMinus(long double step, long double speed);
void JogStepZPlus(long double step, long double speed);
void JogStepZMinus(long double step, long double speed);
void JogStepAPlus(long double step, long double speed);
void JogStepAMinus(long double step, long double speed);

void JogStepIndepZMinus(long double step, long double speed);
void JogStepIndepZPlus(long double step, long double speed);

// Whether a panel with jog moves may close now. While a move runs, the
// move's loop lies below the close on the stack, and the key or button
// release that would end a continuous move is lost with the window: the
// close halts the move as that release would (`releaseHalts`), marks
// `closeWaiting` and returns false; the form closes, with its whole close
// sequence, once the handler that moved has returned. Without a move it
// clears `closeWaiting` and returns true.
bool PanelMayClose(bool& closeWaiting, bool releaseHalts);

}  // namespace tolvex
