#include "config/ConfigRecords.h"

#include "comm/HwDetectFlags.h"
#include "config/Glob.h"
#include "job/HpglImportSettings.h"
#include "machine/CycleToolCheck.h"
#include "machine/DioUnits.h"
#include "machine/OutputSettings.h"
#include "plc/PlcRecord.h"
#include "stats/StatsRecord.h"
#include "tools/StaticCorrections.h"
#include "ui/config/AioUnits.h"

namespace tolvex {

void ResetConfigRecords() {
    Glob = TGlob{};
    DioUnits = TDioUnits{};
    AioUnits = TAioUnits{};
    OutputSettings = TOutputSettings{};
    CycleToolCheckSettings = TCycleToolCheckSettings{};
    StaticCorrections = TStaticCorrections{};
    RPlc = TRPlc{};
    Rstatistic = TRstatistic{};
    HwDetectFlags = THwDetectFlags{};
    HpglImportSettings = THpglImportSettings{};
}

}  // namespace tolvex
