#include "config/UnitIdentity.h"

namespace tolvex {

bool IpolIdOk = false;

}  // namespace tolvex
