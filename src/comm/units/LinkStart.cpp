#include "comm/units/LinkStart.h"

#include "base/Log.h"
#include "comm/link/LinkConnect.h"
#include "comm/units/HwListFile.h"
#include "comm/units/HwWatch.h"
#include "comm/link/LinkState.h"
#include "comm/units/PortSearch.h"
#include "comm/link/SendCommand.h"
#include "comm/link/Transports.h"
#include "comm/link/UsbLink.h"
#include "config/Glob.h"

namespace tolvex {

bool StartLink() {
    LinkOpen = true;
    Log.AddSysLog("Sys:Init COM Start");
    // No link error reports while the port search may still find the unit.
    if (Glob.PortDetect) ComErrReport = 0;
    LinkOpen = ComConnect();
    if (!LinkOpen && Glob.PortDetect) {
        ComDisconnect();
        LinkOpen = AutoDetectPort();
    }
    if (LinkOpen && ReadControllerId()) {
        LoadHwList();
        DetectDisconnectedHw();
    }
    ComErrReport = 1;
    return LinkOpen;
}

bool ReadControllerId() {
    if (SendCommand(std::string(1, Glob.IpAdr) + "Q") != 0 || LastAnswer.size() < 2) return false;
    Glob.ControllerId = LastAnswer.substr(2);
    return true;
}

bool ReconnectLink() {
    // The attempt is the watch's, over and over while the units are away:
    // its failures are no news to the operator.
    const uint8_t report = ComErrReport;
    ComErrReport = 0;
    // A USB converter away fails its open and close with a box of its own.
    UsbErrorsQuiet = true;
    ComDisconnect();
    LinkOpen = true;
    LinkOpen = ComConnect();
    if (!LinkOpen) ComDisconnect();
    UsbErrorsQuiet = false;
    ComErrReport = report;
    if (!LinkOpen) return false;
    LinkLost = false;
    // Only an idle program reconnects: the operation that met the loss has
    // ended, and the machine behind the link is taken as unknown (not homed).
    ClearGiveUp();
    Log.AddSysLog("Sys:Link restored");
    Log.AddComLog(" [MAIN] ;=== Spojeni obnoveno ===");
    return true;
}

}  // namespace tolvex
