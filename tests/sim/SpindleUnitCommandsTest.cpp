#include "unitsim/SpindleUnitCommands.h"

#include <gtest/gtest.h>

#include "unitsim/Machine.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

// The unit's range comes with the machine, whatever its type is called: the
// simulator does not read the type's name as the program does.
TEST(SimSpindleUnit, TakesSpeedValuesUpToItsOwnTop) {
    const struct {
        const char* type;
        int64_t top;
        const char* line;
        const char* answer;
    } cases[] = {
        {"IP21 1.0", 1000, "!3V1000", "0"},     {"IP21 1.0", 1000, "!3V1001", "5"},
        {"IP21 1.0", 20000, "!3V20000", "0"},   {"D/A PWM 1.0", 1000, "!3V1001", "5"},
        {"D/A PWM 1.0", 20000, "!3V-1", "5"},   {"D/A PWM 1.0", 20000, "!3V1x", "4"},
        {"XY 2.0", 0, "!3V10", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.line);
        UnitSim sim;
        MachineSpec m;
        m.interpolators.clear();
        m.spindle = "3";
        m.spindleType = c.type;
        m.spindleTop = c.top;
        BuildMachine(sim, m);
        EXPECT_EQ(sim.HandleLine("!3?").bytes, std::string("0,") + c.type + "\r");
        EXPECT_EQ(sim.HandleLine(c.line).bytes, std::string(c.answer) + "\r");
    }
}

}  // namespace
}  // namespace tolvex::sim
