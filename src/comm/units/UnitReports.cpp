#include "comm/units/UnitReports.h"

namespace tolvex {

TUnitReports UnitReports;

}  // namespace tolvex
