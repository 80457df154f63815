#include "comm/HwList.h"

namespace tolvex {

RDetectHWItem HwList[HwListSize];

}  // namespace tolvex
