#include "app/StartVars.h"

namespace tolvex {

TStartVars StartVars;

}  // namespace tolvex
