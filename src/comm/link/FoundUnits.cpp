#include "comm/link/FoundUnits.h"

namespace tolvex {

RDetectHWItem HwList[HwListSize];

}  // namespace tolvex
