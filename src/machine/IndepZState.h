#pragma once
#include <cstdint>

namespace tolvex {

// Run-time state of height control on the independent Z unit.
extern long double IndepZCalPos;     // position at the start of the last calibration, mm
extern long double IndepZHeightMax;  // highest and lowest torch height seen while the torch is on
extern long double IndepZHeightMin;
extern bool IndepZTorchOn;    // height control is engaged; a start that finds it set does nothing
extern bool IndepZCalActive;  // the CAL signal was seen during the plasma descent
// The head went down from the pierce height to the cut height since height
// control was last engaged: that move is relative, and never runs twice.
extern bool IndepZAtCutHeight;
// The stop of height control could not lift the head (the unit did not
// take the retract or was not seen to end it): it may stand down at the
// sheet, and goes up to the top of its travel once a lost link is restored.
extern bool IndepZLiftOwed;
// A halt of the head was not seen through (the link lost, the head not seen
// to stand): it may still run the block it was given, a continuous jog's to
// the end of its travel. A restored link halts it before anything else.
extern bool IndepZHaltOwed;

// The regulation hand-over, read and changed by the main window's
// independent-Z timer: the wanted direction (1 up, -1 down, 0 hold), the
// last direction sent to the unit, and whether the first step is pending.
extern int32_t IndepZRegDir;
extern int32_t IndepZRegSentDir;
extern bool IndepZRegFirst;

// The main window's independent-Z timer, which regulates while height
// control is engaged: the main window applies this on its next pass. (The
// main polling timer stays off meanwhile, through MainWindow(), so that it
// does not poll the units.)
struct TIndepZTimers {
    bool regEnabled = false;
    int32_t regIntervalMs = 0;
};
extern TIndepZTimers IndepZTimers;

void ResetIndepZState();

}  // namespace tolvex
