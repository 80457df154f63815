#include "machine/StepsPerMm.h"

namespace tolvex {

AxisPos4 StepsPerMmIp1;

}  // namespace tolvex
