#include "job/ViewMenuChecks.h"

namespace tolvex {

TViewMenuChecks ViewMenuChecks;

}  // namespace tolvex
