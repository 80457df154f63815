/*
 * Zeroes three Glob values in place, without touching their neighbouring entries.
 */
#include "tools/MeasuredZ.h"

#include "config/Glob.h"

namespace tolvex {

void ClearMeasuredZ() {
    Glob.RefBodGlob.Z = 0;
    Glob.Limit[0][2] = 0;
    Glob.UseRefer[0][2] = 0;
}

}  // namespace tolvex
