#pragma once

namespace tolvex {

// The hardware Stop input (InputStop on): true when it reads 0 on unit
// InStopAdr, bit InStopNum. Before returning it waits until the input reads 1
// again, until Halted, or until the release bound, which sets Halted (logged).
// False when the input reads 1 at the first read or is not configured.
bool StopButtonPressed();

}  // namespace tolvex
