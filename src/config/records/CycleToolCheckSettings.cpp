/*
 * Defines the one shared cyclic tool check record, all zero at start.
 */
#include "config/records/CycleToolCheckSettings.h"

namespace tolvex {

TCycleToolCheckSettings CycleToolCheckSettings;

}  // namespace tolvex
