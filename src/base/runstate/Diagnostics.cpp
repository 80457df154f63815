#include "base/runstate/Diagnostics.h"

namespace tolvex {

uint8_t DebugMode = 0;

}  // namespace tolvex
