#include "base/runstate/LocalOffset.h"

namespace tolvex {

AxisPos4 G52Offset;

}  // namespace tolvex
