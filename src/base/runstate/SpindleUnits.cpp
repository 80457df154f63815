/*
 * Defines the one array of three spindle poll records, shared program-wide.
 */
#include "base/runstate/SpindleUnits.h"

namespace tolvex {

std::array<TSpindleUnit, 3> SpindleUnits;

}  // namespace tolvex
