#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// Commands to the independent Z unit: the address is put in front, and a
// command counts as accepted when its answer begins with '0'.
std::string IndepZExchange(const std::string& command);
bool IndepZAccepted(const std::string& command);

// Two upper-case hexadecimal digits of a mask byte ("SW0," and the like).
std::string IndepZHexByte(unsigned value);

// The unit's own serial port (IndepZPort > 0), opened once at 115200 8N1;
// true over the main link.
bool IndepZOpenPort();

// rnd(mm × IndepZKrNaMm): a distance in steps.
int64_t IndepZSteps(long double mm);
// rnd(speed mm/s × IndepZKrNaMm) and "V" with it; "A" with
// rnd(acceleration × IndepZKrNaMm / 1000).
int64_t IndepZSpeedValue(long double speedMm);
std::string IndepZSpeedCommand(long double speedMm);
std::string IndepZAccelCommand(long double accel);

}  // namespace tolvex
