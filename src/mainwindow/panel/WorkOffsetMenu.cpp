#include "mainwindow/panel/WorkOffsetMenu.h"

#include "manual/WorkOffsetDialogs.h"
#include "mainwindow/supervision/MachineLock.h"

namespace tolvex {

void RefoffsetsMNUClick() {
    RefOffsetsCommand(PovoleniKlicem);
}

}  // namespace tolvex
