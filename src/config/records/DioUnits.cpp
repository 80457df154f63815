#include "machine/io/DioUnits.h"

#include "config/UnitAddress.h"
#include "machine/io/InputWords.h"

namespace tolvex {

TDioUnits DioUnits;

bool DioFitted(int unit) {
    const char a = DioAddress(unit);
    return a != '\0' && a != NotUsedMarker();
}

}  // namespace tolvex
