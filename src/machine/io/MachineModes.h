#pragma once
#include <cstdint>

namespace tolvex {

// The machine mode the signal lamps (system outputs 1..3) and the state
// line's colours show; None until the first switch.
enum class TMachineMode : uint8_t { None = 0, Ready = 1, Wait = 2, Busy = 3 };
extern TMachineMode MachineMode;
// Lubrication (system output 6) is switched on.
extern bool LubricationActive;

// Switch the mode: a switch to the current mode does nothing; otherwise the
// mode's two PLC events run around the colours, the lamps and the
// statistics (count and time of each mode), guarded by the retry pattern
// (machine/io/GuardedPlcEvent.h). A halt at either event leaves the old
// mode in force: the mode byte, and after the second event also the lamps,
// colours and statistics, go back to it.
void SetMachineReady();
void SetMachineWait();
void SetMachineBusy();
// The Wait mode's colours on the state line, the mode, its lamps and PLC
// events left alone: for a line shown while no command reaches the unit.
void ShowWaitColours();

// Lubrication on (events 70/71) and off (72/73) around output 6, its flag
// and its count and time. Each call runs its events, whatever the flag says.
void LubricationOn();
void LubricationOff();

// None, lubrication off: the state at start.
void ResetMachineModes();

}  // namespace tolvex
