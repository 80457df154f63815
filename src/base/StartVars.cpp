#include "base/StartVars.h"

namespace tolvex {

TStartVars StartVars;

}  // namespace tolvex
