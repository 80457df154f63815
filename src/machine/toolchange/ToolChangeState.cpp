#include "config/Glob.h"
#include "machine/toolchange/ToolChange.h"
#include "stats/StatsSeam.h"
#include "tools/ToolStartSeam.h"
#include "base/runstate/MagazineState.h"
#include "machine/ToolChangeRun.h"

namespace tolvex {

bool SaveToolChangeState() {
    if (Glob.InputTClamp) {
        ToolStartServices().SaveToolMagStatus();
    } else {
        // Nothing verifies the state without the input, but the magazine's
        // places the operator filled must survive a restart.
        if (Glob.RVymenaNastroje.AutomatickaVymena) ToolStartServices().KeepToolMagFiles();
        MagStatusOk = 1;
    }
    return MagStatusOk != 0;
}

void RefreshToolTag() { StatsServices().UpdateToolInSpindleTag(); }

void ResetLengthMeasurement(long double referenceZ) {
    TToolChangeRun& r = ToolChangeRun;
    r.MtcTakeRef = 1;
    r.MtcRefDone = 0;
    r.MtcBaseGlobZ = referenceZ;
}

}  // namespace tolvex
