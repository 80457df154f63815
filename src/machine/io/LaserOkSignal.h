#pragma once

namespace tolvex {

// After the laser (torch) of Ip1 went on with the independent Z unit in use:
// waits for the unit's OK input (IndepZInOkNum at the level IndepZInOkPol),
// reading its inputs and position every IndepZInPeriod ms with the window
// alive, for at most 1500 ms. True when the signal came or no wait is
// configured (IndepZOKWait off); false after the time-out, logged.
bool WaitLaserOkSignal();

}  // namespace tolvex
