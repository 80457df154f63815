#pragma once

namespace tolvex {

// Ip1's axes brought to rest for an operation that is over or a unit whose
// state the program no longer knows: unless `always` and "SR6" shows them
// standing with nothing to run, they are halted ("H"), seen to stand
// (bounded) and what the halt held is dropped with the interrupt it raised
// ("D"). Every command is asked again while the unit answers busy, and
// neither the operator's halt nor a pending interrupt ends that: the halt
// is what is being done. False when the axes could not be seen to stand.
// Leaves Halted clear on success; the caller keeps what it must of the
// link's failure record and reporting.
bool BringIp1ToRest(bool always);

}  // namespace tolvex
