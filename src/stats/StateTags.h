#pragma once

namespace tolvex {

// The dwell countdown tag of the state line (seconds left), shown on the
// target "StateDwell"; cleared with an empty text.
void SetStateDwell(long double seconds);
void ClearStateDwell();

}  // namespace tolvex
