/*
 * Runs the homing of one unit as a move of its own: it refuses without a link, clears an earlier
 * halt and keeps MoveRunning set until the homing and any scale check are over.
 */
#include <cmath>
#include <string>

#include "base/AxisHelpers.h"
#include "base/Log.h"
#include "config/Glob.h"
#include "machine/homing/Homing.h"
#include "machine/MachineFlags.h"
#include "machine/MonitorHooks.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/states/LinkLossState.h"
#include "machine/monitors/PositionMonitor.h"

namespace tolvex {
namespace {

// After homing the scales must read zero within each axis's tolerance.
void CheckScalesAtHome() {
    ScaleNull();
    MoveStopped = true;
    ReadScalesNow(ScalePosMm);
    static const char kAxes[] = "XYZA";
    // A scale out of tolerance is logged, 6133 for X up to 6136 for A, and does not change the
    // homing's result.
    for (int a = 0; a < 4; ++a)
        if (std::fabs(AxisOf(ScalePosMm, a)) > Glob.Pmon.Tol[static_cast<size_t>(a)])
            Log.AddSysLog(std::string("Err:Pmon ScaleNull") + kAxes[a], 6133 + a);
}

}  // namespace

bool RunMachineReference(int selector) {
    if (RefusedWithoutLink("RefMove")) return false;
    Halted = false;
    MoveRunning = true;
    bool result = false;
    if (selector == 0) {
        result = MachineReference();
        if (Glob.Pmon.Use) CheckScalesAtHome();
        // A failed homing of Ip1 also clears an earlier success; Ip2 leaves the flag alone.
        ReferenceDone = result;
    } else if (selector == 1) {
        result = MachineReferenceIp2();
    }
    MoveRunning = false;
    MoveStopped = false;
    return result;
}

}  // namespace tolvex
