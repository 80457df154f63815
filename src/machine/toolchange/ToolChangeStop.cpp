/*
 * Switches the spindle off first, then clears both direction states and the outputs; the height
 * control stops last, if Glob.IndepZUse is set.
 */
#include "config/Glob.h"
#include "machine/interrupt/LineSteps.h"
#include "machine/indepz/IndepZControl.h"
#include "machine/SpindleSeam.h"
#include "machine/toolchange/ToolChange.h"
#include "stats/StateTags.h"

namespace tolvex {

void StopForToolChange() {
    SpindleControl(SpindleOff, 1);
    ClearStateSpindleCW();
    ClearStateSpindleCCW();
    OutputsOffExceptDisable();
    if (Glob.IndepZUse) IndepZStop(false);
}

}  // namespace tolvex
