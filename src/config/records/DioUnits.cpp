#include "config/records/DioUnits.h"

namespace tolvex {

TDioUnits DioUnits;

}  // namespace tolvex
