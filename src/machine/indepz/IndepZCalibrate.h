#pragma once
#include <cstdint>

namespace tolvex {

// Calibration of the independent Z unit. With the CAL output (laser): the
// output pulses and the CAL input is awaited; without it (plasma): the head
// retracts to the pierce height IndepZCalRetract. PLC events 143, 144 and 146
// frame it; a failed event goes to the retry dialog or halts as the event
// says. Every wait ends on a halt, the Stop button or its time bound. In
// control mode 0 only the position is noted (true). A failure logs, turns
// the CAL output off, shows message 171 and gives false.
bool IndepZCalibrate(bool withCalOutput);

// Polls "SR6" until the unit's move has ended and the head stands (bit 6
// clear; an interrupt, bit 7, stops it over its ramp), reading the position every IndepZInPeriod ms. False on a halt request or
// the Stop button (the unit gets "H"), on Halted, or after `boundMs` (logged,
// Halted set).
bool IndepZWaitMoveEnd(uint64_t boundMs);

}  // namespace tolvex
