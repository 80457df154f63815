#include "comm/link/SilentUnitCheck.h"

#include <cstdint>
#include <string>

#include "comm/link/ComResult.h"
#include "comm/link/LinkConnect.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkLoss.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"

namespace tolvex {

namespace {

// The check's own question goes through the same sends that call it.
bool checking = false;

}  // namespace

void CheckSilentMainUnit() {
    // Any unit of the main link: the main unit's answer tells whether the
    // link itself is gone or only the unit that failed.
    if (checking || !LinkOpen || !LinkFailure.failed || LinkFailure.code != ComNoAnswer ||
        LinkFailure.port != Glob.ComPort)
        return;
    checking = true;
    const uint8_t report = ComErrReport;
    const TLinkFailure cause = LinkFailure;
    const bool halted = Halted;
    const std::string answer = LastAnswer;
    ComErrReport = 0;
    const bool answers = PingController();
    ComErrReport = report;
    // Whatever ends on the failure names the command that met it, not the
    // check; and the check's answer clears no failure of the send's.
    LinkFailure = cause;
    Halted = halted;
    LastAnswer = answer;
    checking = false;
    if (!answers && LinkOpen) DeclareLinkLost("no answer");
}

}  // namespace tolvex
