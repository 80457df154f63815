#include "machine/DioUnits.h"

namespace tolvex {

TDioUnits DioUnits;

}  // namespace tolvex
