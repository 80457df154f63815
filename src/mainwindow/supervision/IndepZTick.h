#pragma once
#include <cstdint>

namespace tolvex {

// The independent Z axis while the torch cuts: the main window's 5 ms
// IndepZAxisTimer, armed by height control (IndepZTimers.regEnabled), drives
// the unit from its status (IndepZControl 2) or from the height controller's
// inputs (3). The current direction is IndepZRegSentDir, the requested one
// IndepZRegDir (1 up, 0 standing, -1 down).
struct TIndepZTick {
    bool busy = false;         // a tick talks to the unit
    bool stopRequest = false;  // mode 2: turn at the next tick
    int32_t percent = 100;     // the speed percentage of "XM"
    bool okInput = false;      // mode 3's OK and CAL inputs at their levels
    bool calInput = false;
};
extern TIndepZTick IndepZTick;

// PLC events of a reached top and lowest position.
constexpr int IndepZTopEvent = 149;
constexpr int IndepZLimitEvent = 150;

// One tick: nothing while the regulation is not armed, a tick runs, the
// unit is absent or the torch (laser output of Ip1) is off. A reached top
// (IndepZIntrLimUp) or lowest position (IndepZIntrLimDn) runs its PLC event
// with the retry choice and raises HALT with the regulation off; so does a
// head whose position is unknown, which is not moved but halted and told.
void IndepZAxisTimerTimer();

void ResetIndepZTick();

}  // namespace tolvex
