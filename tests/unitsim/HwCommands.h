#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tolvex::sim {

class Unit;
class UnitSim;

// The byte-wide registers ("#R" AA, "#W" AA,VV) and EEPROM ("ER" AA,
// "EW" AA,VV) of a unit. Addresses are exactly two hex digits and values at
// most two; anything else is refused with 5 and changes nothing. The EEPROM
// keeps what was written (erased cells read FF); the registers are the
// unit's RAM. `eepromWritten`, when set, runs after every write to the
// EEPROM (EepromFile.h keeps it so across restarts of the simulator).
struct HwMemory {
    std::array<uint8_t, 256> registers{};
    std::array<uint8_t, 256> eeprom{};
    std::function<void()> eepromWritten;
    HwMemory() { eeprom.fill(0xFF); }
    void EepromWritten() const {
        if (eepromWritten) eepromWritten();
    }
};

// Adds the commands; the returned memory is the unit's (change it inside
// UnitSim::Edit while the simulator is served).
std::shared_ptr<HwMemory> AddMemoryCommands(Unit& unit);

// A unit plugged into the bus at `address`, answering "?" with `identity`
// (such as "YKC Ip21 1.4" or "Io24 2.0"); Unplug takes it off the bus: it
// answers nothing more. Safe while served.
void PlugUnit(UnitSim& sim, char address, const std::string& identity);
void UnplugUnit(UnitSim& sim, char address);

// The accessories the main unit shows in its registers: the tool sensors
// (1 movable, 2 fixed) and the probe mark their register block when
// plugged and keep there their production date (day, month, year), their
// measurement count and, for sensor 1, the height in µm.
enum class Accessory { ToolSensor1, ToolSensor2, Probe };
struct AccessoryData {
    int day = 5, month = 3, year = 21;
    uint32_t count = 0;
    uint32_t heightUm = 0;
};
void PlugAccessory(HwMemory& memory, Accessory kind, const AccessoryData& data);
void UnplugAccessory(HwMemory& memory, Accessory kind);
// The StartStop box on the main unit's inputs 6 (start, idle high) and 7
// (stop, idle low); unplugged both read low. The second form is unlocked,
// for use inside UnitSim::Edit.
void PlugStartStopBox(UnitSim& sim, char mainAddress, bool plugged);
void SetStartStopBox(Unit& main, bool plugged);
// An accessory by its name ("sensor1", "sensor2", "probe", "startstop") on
// the main unit and its memory (unlocked); false for an unknown name.
bool PlugAccessoryNamed(const std::string& name, Unit& main, HwMemory& memory);

}  // namespace tolvex::sim
