#include "comm/link/LinkLoss.h"

#include "base/Log.h"
#include "comm/link/ComResult.h"
#include "comm/link/ComSlots.h"
#include "comm/link/LanLink.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkState.h"
#include "comm/link/Transports.h"
#include "comm/link/UsbLink.h"
#include "config/Glob.h"

namespace tolvex {
namespace {

// Constant-initialised: the machine core's installation before main finds it.
void (*lossReset)() = nullptr;

}  // namespace

bool MainTransportClosed() {
    switch (Glob.ComTransport) {
        case 1: return ComPortHungUp();
        case 2: return UsbHandle == nullptr || UsbDeviceGone;
        case 3: return !ClientSocket.Active();
        // No transport configured: nothing was open to close.
        default: return false;
    }
}

void DeclareLinkLost(const std::string& cause) {
    const bool first = !LinkLost;
    LinkOpen = false;
    LinkLost = true;
    ComDisconnect();
    // Whatever the link last sent may have run or not: the unit cannot tell now.
    LatchGiveUp(LinkFailure.failed ? LinkFailure.command : std::string(), ComNoAnswer);
    if (!first) return;
    Log.AddSysLog("Err:Link lost (" + cause + ")", 1219);
    Log.AddComLog(" [MAIN] ;=== Spojeni ztraceno ===");
    if (lossReset) lossReset();
}

void InstallLinkLossReset(void (*reset)()) { lossReset = reset; }

void CheckLinkAfterFailure() {
    if (LinkOpen && MainTransportClosed()) DeclareLinkLost("connection closed");
}

}  // namespace tolvex
