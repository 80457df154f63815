/*
 * Puts the configuration records back to their start values by assigning a default-built record
 * over each global, so references to the records themselves stay valid.
 */
#include "config/ConfigRecords.h"

#include "config/records/HwDetectFlags.h"
#include "config/Glob.h"
#include "config/records/HpglImportSettings.h"
#include "config/records/CycleToolCheckSettings.h"
#include "config/records/DioUnits.h"
#include "config/records/OutputSettings.h"
#include "config/records/PlcRecord.h"
#include "stats/StatsRecord.h"
#include "config/records/StaticCorrections.h"
#include "config/records/UsrPanelShape.h"
#include "config/records/AioUnits.h"

namespace tolvex {

void ResetConfigRecords() {
    // Member initialisers apply, not plain zeros: Baud returns to 115200 and TimeoutHalt to 3000.
    // Run-time fields go too: ProgDir becomes empty and ControllerId "00000000".
    Glob = TGlob{};
    DioUnits = TDioUnits{};
    AioUnits = TAioUnits{};
    OutputSettings = TOutputSettings{};
    CycleToolCheckSettings = TCycleToolCheckSettings{};
    StaticCorrections = TStaticCorrections{};
    DynamicCorrections = TStaticCorrections{};
    RPlc = TRPlc{};
    Rstatistic = TRstatistic{};
    HwDetectFlags = THwDetectFlags{};
    HpglImportSettings = THpglImportSettings{};
    UsrPanelShape = TUsrPanelShape{};
}

}  // namespace tolvex
