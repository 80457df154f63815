#include "base/MeasuredPosition.h"

namespace tolvex {

AxisPos4 CurPosMm;

}  // namespace tolvex
