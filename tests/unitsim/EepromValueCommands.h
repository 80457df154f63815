#pragma once
#include <memory>

namespace tolvex::sim {

class Unit;
struct HwMemory;

// The main unit's wider EEPROM values over its bytes (lowest byte first):
// "EFR" aa / "EFW" aa,value a 32-bit float answered as decimal text,
// "EUR" aa / "EUW" aa,value a 32-bit unsigned integer. Erased cells read as
// the float NaN ("nan") and 4294967295. A bad address or value is refused
// with 5. "J" restarts the unit: it answers, then comes up as at power-on:
// checksums off, axes standing, no blocks and no interrupt, counters at 0,
// masks, speed settings and outputs at their power-on values.
void AddEepromValueCommands(Unit& unit, std::shared_ptr<HwMemory> memory);

// The unit switched off and on again (or restarted by "J"): it comes up as
// "J" leaves it, whatever it was doing.
void PowerCycle(Unit& unit);

}  // namespace tolvex::sim
