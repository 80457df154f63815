#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tolvex {

// The output slots of the three digital I/O units: the state of each slot
// and the output byte last sent to each unit (two hex digits; empty before
// the first), so that a byte that did not change is not sent again.
struct TDioOutputs {
    std::array<std::array<uint8_t, 8>, 4> SlotStates{};  // units 1..3 (entry 0 unused)
    std::array<std::string, 4> LastDioOutput;
    // The general outputs 16..39 (switched by the PLC and the service dialog).
    std::array<uint8_t, 40> OutState{};
};

extern TDioOutputs DioOutputs;

// Switches system output `output` (8 = A-axis brake ...) on every slot of a
// present DIO unit that the configuration wires to it, and sends the unit's
// output byte (active low) as "O0," and two hex digits when it changed.
// False when a unit did not take its byte: that byte is not the unit's, so
// it goes out again with the next change. An output wired to no slot
// changes nothing. The general outputs 16..39 keep their state and
// statistics ("DioOut" + number) when a present unit carries them; one that
// no unit carries stays off.
bool SetSystemOutput(int32_t output, uint8_t value);

// Some present DIO unit wires a slot to system output `output`.
bool SystemOutputCarried(int32_t output);

// The present units wiring `output` send their byte with the next change
// even when it equals the last one sent: after a byte whose answer was lost
// the unit may hold it all the same, so the byte kept as not sent is not
// known to be the unit's.
void ForgetSentDioBytes(int32_t output);

}  // namespace tolvex
