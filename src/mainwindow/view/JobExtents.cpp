#include "mainwindow/view/JobExtents.h"

#include "config/Glob.h"
#include "job/program/ProgramExtents.h"

namespace tolvex {

bool ComputeJobExtents() {
    TGlob& g = Glob;
    g.ExtentsMcsMin = g.ExtentsMcsMax = g.ExtentsWcsMin = g.ExtentsWcsMax = AxisPos4{};
    if (!ComputeProgramExtents(true, g.ExtentsMcsMin, g.ExtentsMcsMax)) return false;
    return ComputeProgramExtents(false, g.ExtentsWcsMin, g.ExtentsWcsMax);
}

}  // namespace tolvex
