#include "unitsim/IoSetupCommands.h"

#include <gtest/gtest.h>

#include "unitsim/Machine.h"
#include "unitsim/SpindleUnitCommands.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

std::string Send(UnitSim& sim, const std::string& line) {
    const Output out = sim.HandleLine(line);
    return out.bytes.empty() ? "-" : out.bytes.substr(0, out.bytes.size() - 1);
}

// The set-up commands of the I/O units and the spindle unit take what a unit
// takes and refuse the rest, keeping only what they took.
TEST(IoSetupCommands, TakeAndRefuseLikeTheUnits) {
    UnitSim sim;
    MachineSpec m;
    m.dio = "4";
    m.aio = "6";
    m.spindle = "3";
    m.spindleType = "D/A PWM 1.0";
    m.spindleTop = 20000;
    BuildMachine(sim, m);
    const std::pair<const char*, const char*> exchanges[] = {
        {"!4SW7,80", "0"},  {"!4SW8,00", "4"},     {"!4SW1,G0", "5"},     {"!6TH2,1000", "0"},   {"!6TH2,1001", "5"},
        {"!6TL4,10", "4"},  {"!6TC1,0D", "0"},     {"!6TC1,1D", "5"},     {"!0VL1,2,3,4", "0"},  {"!0VL1,2,3", "4"},
        {"!0VL1,-2,3,4", "5"}, {"!3?", "0,D/A PWM 1.0"}, {"!3V20000", "0"}, {"!3V20001", "5"}, {"!3Vx", "4"},
    };
    for (const auto& [line, answer] : exchanges) EXPECT_EQ(Send(sim, line), answer) << line;
    EXPECT_EQ(SetupOf(sim, '4').dioSw[7], 0x80);
    EXPECT_EQ(SetupOf(sim, '4').dioSw[1], -1);
    EXPECT_EQ(SetupOf(sim, '6').aioTh[2], 1000);
    EXPECT_EQ(SetupOf(sim, '6').aioTc[1], 0x0D);
    EXPECT_EQ(SetupOf(sim, '0').velocityLimits, (std::array<int64_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(SetupOf(sim, '3').speedValues, (std::vector<int64_t>{20000}));
}

// A unit type without a speed output does not know "V".
TEST(IoSetupCommands, SpindleUnitWithoutSpeedOutput) {
    UnitSim sim;
    Unit* unit = nullptr;
    sim.Edit([&](UnitSim& s) { unit = &s.AddUnit('3'); });
    sim.Edit([&](UnitSim&) { AddSpindleUnitCommands(*unit, "XY 2.0", 0); });
    EXPECT_EQ(Send(sim, "!3?"), "0,XY 2.0");
    EXPECT_EQ(Send(sim, "!3V10"), "3");
}

}  // namespace
}  // namespace tolvex::sim
