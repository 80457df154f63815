#include "comm/link/SilentUnitCheck.h"

#include <cstdint>

#include "comm/link/ComResult.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkLoss.h"
#include "comm/link/LinkState.h"
#include "comm/link/Transports.h"
#include "config/Glob.h"

namespace tolvex {

void CheckSilentMainUnit() {
    if (!LinkOpen || !LinkFailure.failed || LinkFailure.code != ComNoAnswer || LinkFailure.unit != Glob.IpAdr) return;
    const uint8_t report = ComErrReport;
    ComErrReport = 0;
    const bool answers = PingController();
    ComErrReport = report;
    if (!answers && LinkOpen) DeclareLinkLost("no answer");
}

}  // namespace tolvex
