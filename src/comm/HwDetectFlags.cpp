#include "comm/HwDetectFlags.h"

namespace tolvex {

THwDetectFlags HwDetectFlags;

}  // namespace tolvex
