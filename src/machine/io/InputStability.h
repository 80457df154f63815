#pragma once

namespace tolvex {

// The start-up stability check of one unit's inputs marked for testing: they
// are read InputTestCount + 1 times in a row and the first input that changed
// (an analog one beyond its hysteresis) is logged and shown. The unit is the
// one whose address is given (Ip1, Ip2, Ip3, DIO1..3, the independent Z unit,
// AIO1..3, first match; Ip1 when none matches). True when stable, nothing is
// tested or the count is 0.
bool CheckAllInputs(char address);

}  // namespace tolvex
