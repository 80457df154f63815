#include "base/runstate/MagazineState.h"

namespace tolvex {

uint8_t MagStatusOk = 0;

}  // namespace tolvex
