#include "config/Glob.h"
#include "machine/toolchange/ToolChange.h"
#include "stats/StatsSeam.h"
#include "tools/ToolStartSeam.h"

namespace tolvex {

bool SaveToolChangeState() {
    if (Glob.InputTClamp) {
        ToolStartServices().SaveToolMagStatus();
    } else {
        // Nothing verifies the state without the input, but the magazine's
        // places the operator filled must survive a restart.
        if (Glob.RVymenaNastroje.AutomatickaVymena) ToolStartServices().KeepToolMagFiles();
        Glob.RVymenaNastroje.MagStatusOk = 1;
    }
    return Glob.RVymenaNastroje.MagStatusOk != 0;
}

void RefreshToolTag() { StatsServices().UpdateToolInSpindleTag(); }

void ResetLengthMeasurement(long double referenceZ) {
    TRVymenaNastroje& r = Glob.RVymenaNastroje;
    r.MtcTakeRef = 1;
    r.MtcRefDone = 0;
    r.MtcBaseGlobZ = referenceZ;
}

}  // namespace tolvex
