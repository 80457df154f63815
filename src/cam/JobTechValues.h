#pragma once
#include <string>

namespace tolvex {

// Job-wide machining values of the CAM area: the plunge height (mm); a
// pecking cycle returns to the previous peck depth plus this height before
// the next peck.
extern long double VyskaZapichRez;
// The job's rapid feed (mm/s) and the velocity unit of the feed displays
// ("mm/min" shows whole mm/min, anything else mm/s).
extern long double Rychloposuv;
extern std::string VelUnit;

}  // namespace tolvex
