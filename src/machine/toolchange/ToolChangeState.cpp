#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "machine/BusyResend.h"
#include "machine/toolchange/ToolChange.h"
#include "stats/StatsSeam.h"
#include "tools/ToolStartSeam.h"
#include "base/runstate/MagazineState.h"
#include "machine/ToolChangeRun.h"
#include "tools/SpindleTool.h"

namespace tolvex {
namespace {

// The unit's copies of the state go out between the change's steps: a busy
// answer took nothing and is asked again.
uint8_t SendUnitCopy(const std::string& command) {
    return SendUntilTaken(SendCommand, command, {.withMessages = true});
}

}  // namespace

TToolHaltFlags MagazineStateFlags() { return {Halted, HaltRequest, SendUnitCopy}; }

bool SaveToolChangeState() {
    if (Glob.InputTClamp) {
        ToolStartServices().SaveToolMagStatus();
    } else {
        // Nothing verifies the state without the input, but the magazine's
        // places the operator filled must survive a restart.
        if (Glob.RVymenaNastroje.AutomatickaVymena) ToolStartServices().KeepToolMagFiles();
        MagStatusOk = 1;
    }
    const bool saved = MagStatusOk != 0;
    // A spindle whose tool a give-up left unknown keeps the magazine locked
    // whatever is saved, until the operator confirms it.
    if (SpindleTool.Unknown) MagStatusOk = 0;
    return saved;
}

void RefreshToolTag() { StatsServices().UpdateToolInSpindleTag(); }

void ResetLengthMeasurement(long double referenceZ) {
    TToolChangeRun& r = ToolChangeRun;
    r.MtcTakeRef = 1;
    r.MtcRefDone = 0;
    r.MtcBaseGlobZ = referenceZ;
}

}  // namespace tolvex
