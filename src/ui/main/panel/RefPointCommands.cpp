/*
 * Carries out the main window's two reference-point commands, the first behind the service key and
 * machine lock, the second with the key check handed over as a function.
 */
#include "ui/main/panel/RefPointCommands.h"

#include "base/Log.h"
#include "machine/sequences/RefDialogPositions.h"
#include "machine/states/ActivityStates.h"
#include "manual/WorkOffsetDialogs.h"
#include "ui/main/panel/MainPanelView.h"
#include "ui/main/supervision/MachineLock.h"

namespace tolvex {

void SbtnChangeGlobClick() {
    Log.AddSysLog("Usr:Change glob. ref. point Start");
    // MachineLock is asked only after the key check has passed.
    if (PovoleniKlicem() && MachineLock()) {
        SetStateJog();
        MenuOff();
        AskRefBodDialog();
        MenuOn();
    }
    Log.AddSysLog("Usr:Change glob. ref. point End");
}

void RefoffsetsMNUClick() {
    RefOffsetsCommand(PovoleniKlicem);
}

}  // namespace tolvex
