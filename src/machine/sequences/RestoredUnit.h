#pragma once

namespace tolvex {

// The main unit back on a link that was lost under a job or an operation:
// it may still run the blocks it was given, with the spindle on, or come
// back power-cycled. Before anything else is asked of it, its axes are
// halted and seen to stand, what the halt held is dropped, its outputs are
// switched off (all of them: an output whose "on" was taken while its
// answer was lost is on whatever the program's image says) and its position
// is read into CurSteps and DestSteps, so that no later move starts from
// where the program last thought the axes were. The independent Z unit's
// head is halted, seen to stand and read the same way (a continuous jog's
// block the lost link left running ends at the end of its travel). Every step is tried; one
// that failed is logged. True when all of them went through.
bool SecureRestoredUnit();

}  // namespace tolvex
