/*
 * Measures memory and free disk space, logs both, and leaves the results in the shared flags RamOk
 * and DiskOk. Both sizes pass through the same rounding to whole megabytes of 1048576 bytes.
 */
#include "app/ResourceChecks.h"

#include <cmath>
#include <cstdint>

#include "base/AppState.h"
#include "base/Log.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "platform/SystemInfo.h"

namespace tolvex {
namespace {

std::string Megabytes(uint64_t bytes) {
    long double mb = static_cast<long double>(bytes) / 1048576.0L;
    return std::to_string(static_cast<long long>(std::nearbyint(mb)));
}

}  // namespace

void LogRamStatus() {
    RamOk = true;
    uint64_t total = 0, available = 0;
    PhysicalMemory(total, available);
    Log.AddSysLog("Sys:RAM total=" + Megabytes(total) + " MB," + " free=" + Megabytes(available) + " MB");
}

std::string CheckDiskSpace() {
    // Cleared first, so that both failing returns leave the condition unmet.
    DiskOk = false;
    const std::string& drive = Glob.ProgDir;
    if (drive.empty() || drive[0] != '/') {
        // This return is empty too although DiskOk stays false, so the caller must read the flag
        // and not infer success from a missing warning.
        Log.AddSysLog("Err:Drive letter not recognized");
        return {};
    }
    uint64_t freeBytes = 0;
    if (FreeDiskSpace(drive, freeBytes) && freeBytes > 0) {
        Log.AddSysLog("Sys:HDD (" + drive + ") space free=" + Megabytes(freeBytes));
        DiskOk = true;
        return {};
    }
    Log.AddSysLog("Err:HDD (" + drive + ") no free space or Read Only", 5109);
    return Msg(288) + " Drive" + "\r\n" + Msg(289);
}

}  // namespace tolvex
