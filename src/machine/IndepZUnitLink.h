#pragma once
#include <cstdint>
#include <string>

#include "machine/BusyResend.h"

namespace tolvex {

// Commands to the independent Z unit: the address is put in front, and a
// command counts as accepted when its answer begins with '0'. A busy answer
// is asked again under the busy rule (`rules`; the stop, which serves the
// halt, does not end on it), except the empty move "L0", whose busy answer
// tells that the head still moves. The answer comes back as the unit gave
// it: after a busy answer the rule gave up on, busy ("1").
std::string IndepZExchange(const std::string& command, const BusyResendRules& rules = {});
// The same for a whole line through SendIndepZ (its address first), as the
// status and position reads of any unit on that road send it.
std::string SendIndepZUntilTaken(const std::string& line, const BusyResendRules& rules = {});
bool IndepZAccepted(const std::string& command);

// Arms the interrupt of input `input` (the reference, CAL, up or down input)
// at `levels`: "SW0," and "SW2," with the low bytes of its bit and of
// `levels` for inputs 0..7, "SW1," and "SW3," with the high bytes for 8..15,
// each sent through `send` and accepted. An input above 15 has no mask bit:
// nothing is sent and the unit keeps the masks it has.
bool IndepZArmInput(unsigned input, uint16_t levels, bool (*send)(const std::string&) = IndepZAccepted);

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
