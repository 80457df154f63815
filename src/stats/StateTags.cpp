#include "stats/StateTags.h"

#include "app/Numbers.h"
#include "app/Operator.h"

namespace tolvex {

void SetStateDwell(long double seconds) { Op().Show("StateDwell", FormatFixed1(seconds)); }

void ClearStateDwell() { Op().Show("StateDwell", ""); }

}  // namespace tolvex
