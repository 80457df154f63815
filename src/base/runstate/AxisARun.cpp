#include "base/runstate/AxisARun.h"

namespace tolvex {

TAxisARun AxisARun;

}  // namespace tolvex
