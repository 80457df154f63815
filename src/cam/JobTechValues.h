#pragma once

namespace tolvex {

// Job-wide machining values of the CAM area: the plunge height (mm); a
// pecking cycle returns to the previous peck depth plus this height before
// the next peck.
extern long double VyskaZapichRez;

}  // namespace tolvex
