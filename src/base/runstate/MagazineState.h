#pragma once
#include <cstdint>

namespace tolvex {

// Whether the magazine's state files and the main unit agreed at the last
// check, or the last save was written and verified (a lock cause while 0).
// Run-time state, no setting: the tool area's check and save, the link's
// identity check, the tool change and the start-up set it, so it is kept
// below all of them.
extern uint8_t MagStatusOk;

}  // namespace tolvex
