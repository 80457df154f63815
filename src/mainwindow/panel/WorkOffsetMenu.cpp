/*
 * Starts the work-offset command from the menu, handing it PovoleniKlicem.
 */
#include "mainwindow/panel/WorkOffsetMenu.h"

#include "manual/WorkOffsetDialogs.h"
#include "mainwindow/common/MachineLock.h"

namespace tolvex {

void RefoffsetsMNUClick() {
    RefOffsetsCommand(PovoleniKlicem);
}

}  // namespace tolvex
