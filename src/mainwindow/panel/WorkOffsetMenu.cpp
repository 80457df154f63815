#include "ui/main/panel/RefPointCommands.h"

#include "manual/WorkOffsetDialogs.h"
#include "ui/main/supervision/MachineLock.h"

namespace tolvex {

void RefoffsetsMNUClick() {
    RefOffsetsCommand(PovoleniKlicem);
}

}  // namespace tolvex
