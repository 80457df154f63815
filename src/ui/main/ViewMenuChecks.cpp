#include "ui/main/ViewMenuChecks.h"

namespace tolvex {

TViewMenuChecks ViewMenuChecks;

}  // namespace tolvex
