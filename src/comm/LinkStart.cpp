/*
 * Connects as configured, falls back to a port search if PortDetect allows it, then asks the unit
 * for its identification.
 */
#include "comm/LinkStart.h"

#include "app/Log.h"
#include "comm/HwListFile.h"
#include "comm/HwWatch.h"
#include "comm/LinkState.h"
#include "comm/PortSearch.h"
#include "comm/SendCommand.h"
#include "comm/Transports.h"
#include "config/Glob.h"

namespace tolvex {

bool StartLink() {
    LinkOpen = true;
    Log.AddSysLog("Sys:Init COM Start");
    LinkOpen = ComConnect();
    if (!LinkOpen && Glob.PortDetect) {
        ComDisconnect();
        LinkOpen = AutoDetectPort();
    }
    // The size test keeps substr(2) in range; an answer of exactly two characters gives an empty
    // ControllerId.
    if (LinkOpen && SendCommand(std::string(1, Glob.IpAdr) + "Q") == 0 && LastAnswer.size() >= 2) {
        Glob.ControllerId = LastAnswer.substr(2);
        LoadHwList();
        DetectDisconnectedHw();
    }
    Glob.ComErrReport = 1;
    if (!LinkOpen) Log.AddSysLog("Err:Init COM", 1216);
    Log.AddSysLog("Sys:Init COM End");
    return LinkOpen;
}

}  // namespace tolvex
