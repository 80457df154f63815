#pragma once

namespace tolvex {

// Serves an interrupt (IntrPending) or a halt request of Ip1 during a job
// operation: makes the machine safe, asks the operator and carries out the
// choice. Callers learn the outcome from Halted (set: the operation must
// end) and the position records; with Halted clear they repeat the step
// that was interrupted.
void HandleInterrupt();

}  // namespace tolvex
