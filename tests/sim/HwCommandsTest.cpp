/*
 * Checks the simulated unit's EEPROM and register commands, the register block an accessory fills,
 * and how plugging and unplugging units changes their answers; commands go in as text lines, and
 * results are read from the answers or straight from the memory.
 */
#include <gtest/gtest.h>

#include "unitsim/HwCommands.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

std::string Send(UnitSim& sim, const std::string& line) {
    Output out = sim.HandleLine(line);
    // Silence becomes a dash, to tell it from an answer that holds only its terminator, which
    // comes out empty.
    if (out.bytes.empty()) return "-";
    return out.bytes.substr(0, out.bytes.size() - 1);
}

TEST(HwCommands, TheEepromKeepsWhatWasWrittenAndRefusesWhatIsNoAddressOrByte) {
    UnitSim sim;
    std::shared_ptr<HwMemory> memory;
    sim.Edit([&](UnitSim& s) { memory = AddMemoryCommands(s.Main()); });
    // The order matters, as each read sees what the lines before it wrote.
    const std::pair<const char*, const char*> exchanges[] = {
        {"!0ER10", "0,FF"},    // erased
        {"!0EW10,A5", "0"},    {"!0ER10", "0,A5"},
        {"!0EW10,1A5", "5"},   // more than a byte
        {"!0EW100,01", "5"},   // beyond the address space
        {"!0ER1", "5"},        {"!0ERG0", "5"}, {"!0EW10", "5"},
        {"!0ER10", "0,A5"},    // the refusals changed nothing
        {"!0#W20,07", "0"},    {"!0#R20", "0,07"},
        {"!0ER20", "0,FF"},    // registers and EEPROM are apart
    };
    for (const auto& [line, answer] : exchanges) EXPECT_EQ(Send(sim, line), answer) << line;
    EXPECT_EQ(memory->eeprom[0x10], 0xA5);
}

TEST(HwCommands, AccessoriesMarkTheirRegisterBlocks) {
    HwMemory m;
    // The fourth value is stored low byte first: 0x010203 puts 03 at 0x19 and 01 at 0x1B.
    PlugAccessory(m, Accessory::ToolSensor2, {5, 3, 21, 0x010203, 0});
    EXPECT_EQ(m.registers[0x10], 0x12);
    EXPECT_EQ(m.registers[0x12], 5);   // day
    EXPECT_EQ(m.registers[0x13], 3);   // month
    EXPECT_EQ(m.registers[0x14], 21);  // year
    EXPECT_EQ(m.registers[0x19], 0x03);
    EXPECT_EQ(m.registers[0x1B], 0x01);
    UnplugAccessory(m, Accessory::ToolSensor2);
    EXPECT_EQ(m.registers[0x10], 0);
}

TEST(HwCommands, AnUnpluggedUnitAnswersNothingTheMainUnitStays) {
    UnitSim sim;
    PlugUnit(sim, '4', "Io24 v1.3");
    EXPECT_EQ(Send(sim, "!4?"), "0,Io24 v1.3");
    UnplugUnit(sim, '4');
    EXPECT_EQ(Send(sim, "!4?"), "-");
    // Address 0 is the main unit, so unplugging it leaves it answering.
    UnplugUnit(sim, '0');
    EXPECT_EQ(Send(sim, "!0?"), "0,SIM 1.0");
}

}  // namespace
}  // namespace tolvex::sim
