/*
 * Homes the machine and parks it, either directly or wrapped in the menu command's log entries and
 * button handling.
 */
#include "mainwindow/window/MachineReference.h"

#include "base/Log.h"
#include "machine/MachineFlags.h"
#include "machine/interrupt/ParkPosition.h"
#include "machine/io/MachineButtons.h"
#include "machine/sequences/MotionSequences.h"
#include "mainwindow/panel/MachineButtonSet.h"

namespace tolvex {

bool HomeAndPark(bool parkIndepZ) {
    StopBtnEnab();
    // A failed homing leaves MachineHomed as it was and moves nothing to park.
    if (!RunMachineReference(0)) return false;
    MachineHomed = true;
    if (parkIndepZ && !IsIndepZParked()) ParkIndepZ();
    if (!IsAtParkPosition()) MoveToParkPosition();
    return true;
}

void ReferenceMnuClick() {
    Log.AddSysLog("Usr:MachRef Start");
    SendMU();
    CtrlBtnSave();
    CtrlBtnDisab();
    // The result is not needed: SendMD and the button restore must follow a failed homing too.
    HomeAndPark(false);
    SendMD();
    CtrlBtnRestore();
    Log.AddSysLog("Usr:MachRef End");
}

}  // namespace tolvex
