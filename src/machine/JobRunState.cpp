/*
 * Holds the running job's state as globals, which ResetJobRunState puts back to the values of
 * their definitions; a variable added here needs its start value in both places, or it carries
 * over between jobs.
 */
#include "machine/JobRunState.h"

namespace tolvex {

AxisSteps4 LineTargetSteps;
int32_t SentBValue = 0;
long double RunStartSec = 0;
bool JobContinuable = true;
bool ToolMeasured = true;
bool NewGlobZPending = false;
bool NewGlobZToolMeasured = false;
long double NewGlobZValue = 0;
int32_t ProgToolNumber = 0;
bool NewGlobZAvailable = false;
AxisPos4 RefBodStartPos;

void ResetJobRunState() {
    LineTargetSteps = AxisSteps4{};
    SentBValue = 0;
    RunStartSec = 0;
    JobContinuable = ToolMeasured = true;
    NewGlobZPending = NewGlobZToolMeasured = false;
    NewGlobZValue = 0;
    ProgToolNumber = 0;
    NewGlobZAvailable = false;
    RefBodStartPos = AxisPos4{};
}

}  // namespace tolvex
