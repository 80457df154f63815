#include "base/runstate/MeasuredPosition.h"

namespace tolvex {

AxisPos4 CurPosMm;

}  // namespace tolvex
