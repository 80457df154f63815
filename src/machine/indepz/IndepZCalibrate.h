#pragma once
#include <cstdint>

namespace tolvex {

// Calibration of the independent Z unit. With the CAL output (laser): the
// output pulses and the CAL input is awaited; without it (plasma): the head
// retracts to the pierce height IndepZCalRetract. PLC events 143, 144 and 146
// frame it. While a PLC configuration is loaded, any failed step (a refused
// command as well as a failed event) is judged by the event run last (0
// before any): its retry dialog, whose Retry runs that event again and goes
// on from there and whose Ignore goes on after it (for event 0 both fail),
// or the halt it raises. A pending halt is not asked about, and a retract
// that went out is never sent again. Every wait ends on a halt, the Stop
// button or its time bound. In
// control mode 0 only the position is noted (true). A failure logs, turns
// the CAL output off, shows message 171 and gives false.
bool IndepZCalibrate(bool withCalOutput);

// Polls "SR6" until the unit's move has ended and the head stands (bit 6
// clear; an interrupt, bit 7, stops it over its ramp), reading the position
// every IndepZInPeriod ms. False on a halt request or the Stop button
// (`haltedLog` logged when given), on Halted, after `boundMs` (logged,
// Halted set) or on a status read that fails (logged, Halted set), each
// after the head was halted and seen standing (HaltIndepZAxis, bounded).
bool IndepZWaitMoveEnd(uint64_t boundMs, const char* haltedLog = nullptr);

}  // namespace tolvex
