#pragma once
#include "base/AxisTypes.h"

namespace tolvex {

// The service dialog's moves: each interpolator (unit 0 Ip1, 1 Ip2, 2 Ip3)
// on its own, in two linear blocks at `speed` (mm/s) inside "MU" ... "MD",
// with input interrupts off for the move. Ip1's move is one of its motion
// sequences (MoveRunning, the counter unit's "MU"/"MD"); Ip2 and Ip3 take
// "MU"/"MD" themselves. On every way out an accepted "MU" is closed with
// "MD", the interrupt-enable mask is back in its global and, once it had
// been switched off, on the unit as well; JogMoveBusy is clear and the
// dialog is refreshed. Failures are logged ("Err:com servis jog", 1212) and
// a failure that raised Halted leaves it set; the result is in the positions.
void ServiceMove(int unit, const AxisPos4& target, long double speed);

// One service jog step of an axis from the unit's last read position. `step`
// in mm: 9999 the whole travel (±9999 without `clamp`, so the machine stops
// where it must), below 1e-6 one motor step. With `clamp` the target stays
// in the unit's travel. Nothing while JogMoveBusy is set.
void ServiceMoveXPlus(int unit, bool clamp, long double step, long double speed);
void ServiceMoveXMinus(int unit, bool clamp, long double step, long double speed);
void ServiceMoveYPlus(int unit, bool clamp, long double step, long double speed);
void ServiceMoveYMinus(int unit, bool clamp, long double step, long double speed);
void ServiceMoveZPlus(int unit, bool clamp, long double step, long double speed);
void ServiceMoveZMinus(int unit, bool clamp, long double step, long double speed);
void ServiceMoveAPlus(int unit, bool clamp, long double step, long double speed);
void ServiceMoveAMinus(int unit, bool clamp, long double step, long double speed);

// The service dialog refreshes its positions of Ip1 .. Ip3 on
// Display::ServiceDialogRefresh.

}  // namespace tolvex
