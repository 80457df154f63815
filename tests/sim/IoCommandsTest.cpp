/*
 * Writes two mask registers with SW and reads them back with SR, one sent line and one stripped
 * answer at a time.
 */
#include "unitsim/IoCommands.h"

#include <gtest/gtest.h>

#include "unitsim/Machine.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

std::string Send(UnitSim& sim, const std::string& line) {
    Output out = sim.HandleLine(line);
    return out.bytes.empty() ? "-" : out.bytes.substr(0, out.bytes.size() - 1);
}

// Registers 0..3 show the interrupt-enable and input-level bytes the unit took.
TEST(SimIoCommands, RegistersShowTheInputMasks) {
    UnitSim sim;
    BuildMachine(sim, {"0"});
    EXPECT_EQ(Send(sim, "!0SR0"), "0,00");
    EXPECT_EQ(Send(sim, "!0SW0,12"), "0");
    EXPECT_EQ(Send(sim, "!0SW3,A0"), "0");
    EXPECT_EQ(Send(sim, "!0SR0"), "0,12");
    // Register 1 was not written, so 00 here shows that the writes to 0 and 3 did not reach it.
    EXPECT_EQ(Send(sim, "!0SR1"), "0,00");
    EXPECT_EQ(Send(sim, "!0SR3"), "0,A0");
}

}  // namespace
}  // namespace tolvex::sim
