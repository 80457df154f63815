/*
 * Looks up the configured address of a DIO unit and tells from it whether the unit is fitted.
 */
#include "machine/DioUnits.h"

#include "config/Glob.h"
#include "config/UnitAddress.h"

namespace tolvex {

TDioUnits DioUnits;

char DioAddress(int unit) { return unit == 1 ? Glob.DIo1Adr : unit == 2 ? Glob.DIo2Adr : Glob.DIo3Adr; }

bool DioFitted(int unit) {
    const char a = DioAddress(unit);
    return a != '\0' && a != NotUsedMarker();
}

}  // namespace tolvex
