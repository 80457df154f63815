#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace tolvex {

// The type of the unit that outputs the spindle speed (its answer to "?"
// from the third character on); empty while no such unit answered, and then
// no speed is sent. The identification of the spindle units sets it
// (IdentifySpindleUnits, machine/io/UnitCapabilities.h).
extern std::string SpindleDriveType;

// The value sent as "V" for a speed by the unit type; none for a type that
// takes no speed. `running` false is a stop.
std::optional<int64_t> SpindleSpeedValue(const std::string& driveType, int32_t speed, int32_t maxSpeed,
                                         bool invert, bool running);

// The run output of Ip1 for a request (3, 4 on, 5 off): the pulse relays or
// bit 0x01 of OutputByteIp1 sent as "O0,", asked again while the unit
// answers busy. False when the unit did not take it: the image keeps the
// unit's state.
bool SwitchSpindleRunOutput(uint8_t request);
// The direction output (system output 7) at the level of the direction.
void SetSpindleDirection(bool counterClockwise);
// The speed to the speed-output unit; a stop sends the type's zero.
void SendSpindleSpeed(int32_t speed, bool running);

// A spindle started and stopped by pulses: a start pulses bit 0x01 of Ip1's
// outputs, a stop bit 0x20, each 300 ms low and 300 ms back high with the
// window alive, only when the spindle's state changes. A refused byte ends
// the pulse and leaves the state as it was (false).
bool PulseSpindleStartStop(bool start);

}  // namespace tolvex
