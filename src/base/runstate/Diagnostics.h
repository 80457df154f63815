#pragma once
#include <cstdint>

namespace tolvex {

// The diagnostics switch: while it is set, the communication log is also
// appended to "Test-<id>.log" and the areas write their "Dbg:" lines. The
// start-up clears it and nothing sets it; no file keeps it.
extern uint8_t DebugMode;

}  // namespace tolvex
