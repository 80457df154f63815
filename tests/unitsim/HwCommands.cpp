/*
 * Serves a unit's register and EEPROM bytes over four text commands and puts simulated hardware on
 * or off it. The handlers share one HwMemory through a shared_ptr, so accessory bytes written into
 * the returned memory are what "#R" reads next. Bus changes run inside UnitSim::Edit, while the
 * functions that take a memory or a Unit directly do no locking and leave that to their caller.
 */
#include "unitsim/HwCommands.h"

#include "unitsim/IoCommands.h"
#include "unitsim/SimText.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

// "AA,VV".
bool AddressValue(const std::string& args, unsigned& address, unsigned& value) {
    const size_t comma = args.find(',');
    return comma != std::string::npos && ReadHexByte(args.substr(0, comma), address) &&
           ReadHex(args.substr(comma + 1), 2, value);
}

// The member pointer picks the array, so one body serves both "#R" and "ER"; the captured
// shared_ptr keeps the memory alive as long as the handler exists.
Command Reader(std::shared_ptr<HwMemory> memory, std::array<uint8_t, 256> HwMemory::*cells) {
    return [memory, cells](Unit&, const std::string& args) {
        unsigned a = 0;
        if (!ReadHexByte(args, a)) return Reply::Error(5);
        return Reply::Ok(HexByte(((*memory).*cells)[a]));
    };
}

Command Writer(std::shared_ptr<HwMemory> memory, std::array<uint8_t, 256> HwMemory::*cells) {
    return [memory, cells](Unit&, const std::string& args) {
        unsigned a = 0, v = 0;
        if (!AddressValue(args, a, v)) return Reply::Error(5);
        ((*memory).*cells)[a] = static_cast<uint8_t>(v);
        // Comparing the member pointer tells which array this handler was built for. The cell is
        // already written here, so the hook sees the new byte.
        if (cells == &HwMemory::eeprom) memory->EepromWritten();
        return Reply::Ok();
    };
}

// The register blocks: presence mark, date (4 bytes from +1), height (3
// bytes from +5), count (3 bytes from +9).
struct Block {
    uint8_t base;
    uint8_t mark;
};
Block BlockOf(Accessory kind) {
    switch (kind) {
        case Accessory::ToolSensor1: return {0x00, 0x01};
        case Accessory::ToolSensor2: return {0x10, 0x12};
        default: return {0x20, 0x23};
    }
}

// Stores the low byte first: 0x012345 in 3 bytes at 5 puts 45, 23, 01 at 5, 6, 7. Higher bits are
// dropped and addresses wrap within the 256 cells.
void Put(HwMemory& m, unsigned at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) m.registers[(at + i) & 0xFF] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

std::shared_ptr<HwMemory> AddMemoryCommands(Unit& unit) {
    auto memory = std::make_shared<HwMemory>();
    unit.On("#R", Reader(memory, &HwMemory::registers));
    unit.On("#W", Writer(memory, &HwMemory::registers));
    unit.On("ER", Reader(memory, &HwMemory::eeprom));
    unit.On("EW", Writer(memory, &HwMemory::eeprom));
    return memory;
}

void PlugUnit(UnitSim& sim, char address, const std::string& identity) {
    sim.Edit([&](UnitSim& s) { s.AddUnit(address).version = identity; });
}

void UnplugUnit(UnitSim& sim, char address) {
    sim.Edit([&](UnitSim& s) { s.RemoveUnit(address); });
}

void PlugAccessory(HwMemory& memory, Accessory kind, const AccessoryData& data) {
    const Block b = BlockOf(kind);
    memory.registers[b.base] = b.mark;
    // The day starts at bit 8, so the byte at +1 is 0 and day, month and year follow at +2 to +4;
    // the default date gives 00 05 03 15 in hex.
    Put(memory, b.base + 1u, static_cast<uint32_t>(data.day) << 8 | static_cast<uint32_t>(data.month) << 16 |
                                 static_cast<uint32_t>(data.year) << 24,
        4);
    Put(memory, b.base + 5u, data.heightUm, 3);
    Put(memory, b.base + 9u, data.count, 3);
}

void UnplugAccessory(HwMemory& memory, Accessory kind) {
    const Block b = BlockOf(kind);
    // Twelve bytes reach from the mark at +0 to the last count byte at +11, including +8, which
    // belongs to no field.
    for (unsigned i = 0; i < 12; ++i) memory.registers[(b.base + i) & 0xFF] = 0;
}

void SetStartStopBox(Unit& main, bool plugged) {
    // Both box inputs are cleared first, so plugging sets bit 6 alone: 0x0081 becomes 0x0041. The
    // word goes through ApplyInputs so that the change can raise an interrupt under the masks.
    uint16_t inputs = static_cast<uint16_t>(main.io.inputs & ~0xC0u);
    if (plugged) inputs = static_cast<uint16_t>(inputs | 0x40u);
    ApplyInputs(main, inputs);
}

void PlugStartStopBox(UnitSim& sim, char mainAddress, bool plugged) {
    sim.Edit([&](UnitSim& s) { SetStartStopBox(s.AddUnit(mainAddress), plugged); });
}

bool PlugAccessoryNamed(const std::string& name, Unit& main, HwMemory& memory) {
    if (name == "startstop") SetStartStopBox(main, true);
    else if (name == "sensor1") PlugAccessory(memory, Accessory::ToolSensor1, {});
    else if (name == "sensor2") PlugAccessory(memory, Accessory::ToolSensor2, {});
    else if (name == "probe") PlugAccessory(memory, Accessory::Probe, {});
    else return false;
    return true;
}

}  // namespace tolvex::sim
