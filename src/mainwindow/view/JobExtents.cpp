/*
 * Fills the loaded job's extents from its NC program in two passes, clearing all four first so
 * that a failure leaves no earlier job's values.
 */
#include "mainwindow/view/JobExtents.h"

#include "config/Glob.h"
#include "job/program/ProgramExtents.h"
#include "job/program/LoadedJob.h"

namespace tolvex {

bool ComputeJobExtents() {
    TLoadedJob& job = LoadedJob;
    job.ExtentsMcsMin = job.ExtentsMcsMax = job.ExtentsWcsMin = job.ExtentsWcsMax = AxisPos4{};
    if (!ComputeProgramExtents(true, job.ExtentsMcsMin, job.ExtentsMcsMax)) return false;
    return ComputeProgramExtents(false, job.ExtentsWcsMin, job.ExtentsWcsMax);
}

}  // namespace tolvex
