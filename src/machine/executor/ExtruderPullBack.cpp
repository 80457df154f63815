#include "machine/executor/ExtruderPullBack.h"

#include "base/Log.h"
#include "config/Glob.h"

namespace tolvex {

void ExtruderPullBack() {
    if (Glob.ExtruderPullBackDist > 0) Log.AddSysLog("Dbg:Extruder pull-back not available, A not pulled back", 0);
}

}  // namespace tolvex
