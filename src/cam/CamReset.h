#pragma once

namespace tolvex {

// The set values, the operation table, the set file's name, the tool-type
// catalogue (the built-in one) and the layer dialog's view boxes back to
// their state after the program's start-up (for the tests, which run in any
// order).
void ResetCamState();

}  // namespace tolvex
