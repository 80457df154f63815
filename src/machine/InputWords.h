#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tolvex {

// The digital inputs of the units as 16-bit words (bit n = input n as the
// unit reports it, before any level mask) and the analog inputs of the AIO
// units. A busy answer is asked again (SendReadIp1..3); an unreadable
// answer sets Halted; a reading that finds Halted set after its first
// command returns 0. Callers that want a reading clear Halted first.

uint16_t ReadInputsIp1();
// Ip1's inputs through `send` (a wait that ends its busy resends on its own
// rules).
uint16_t ReadInputsIp1(uint8_t (*send)(const std::string&));
uint16_t ReadInputsIp2();
uint16_t ReadInputsIp3();
// DIO unit 1..3; 0 for another number.
uint16_t ReadDioInputs(int dio);
uint16_t ReadInputsIndepZ();

// Unit selectors of the two calls below.
enum UnitSelector { SelIp1 = 0, SelIp2, SelIp3, SelDio1, SelDio2, SelDio3, SelIndepZ };

// The input word of a unit; 0 for an absent Ip2, Ip3 or DIO unit (no command
// is sent) and for an unknown selector.
uint16_t ReadUnitInputs(int selector);
// Inputs and the active-level mask of a unit (selectors 0..5); both 0 otherwise.
void ReadUnitInputsAndLevels(int selector, uint16_t& inputs, uint16_t& levels);
// Whether input `input` (0..15) of a unit (selectors 0..5) is at that unit's
// own active level, read once. False for a unit or input without a level and
// for a failed read (Halted set).
bool UnitInputActive(int selector, int input);

// One analog input (AIO unit 1..3; 99 = none): 0 for 99, an absent unit or a closed link.
int32_t ReadAnalogInput(int aio, int input);
// Inputs 0..last of a unit (AioRdSleep ms before each); the rest stay 0.
void ReadAnalogInputs(int aio, int last, std::array<int32_t, 8>& values);
// As ReadAnalogInputs, only the inputs whose flag is set.
void ReadCheckedAnalogInputs(int aio, int last, std::array<int32_t, 8>& values, const std::array<uint8_t, 8>& flags);

// The address character of DIO unit 1..3 and of AIO unit 1..3 ('N'-style
// marker for anything else).
char DioAddress(int dio);
char AioAddress(int aio);
// DIO unit 1..3 is fitted (its address is not the not-used marker).
bool DioFitted(int unit);

}  // namespace tolvex
