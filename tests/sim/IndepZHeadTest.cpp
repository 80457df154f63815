#include "unitsim/IndepZHead.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "unitsim/Machine.h"
#include "unitsim/SpindleUnitCommands.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

// The head takes its set-up as its interpolator family does: "T1" alone, the
// speed limits as four whole values that are not negative (0 included, as
// for the axes it does not have), keeping only what it took.
TEST(IndepZHead, SetUpTakesWhatTheUnitTakes) {
    UnitSim sim;
    MachineSpec m;
    m.interpolators.clear();
    m.indepZ = "4";
    BuildMachine(sim, m);
    const std::pair<const char*, const char*> exchanges[] = {
        {"!4T1", "0"},          {"!4T1,0", "3"},   {"!4VL20000,0,0,0", "0"}, {"!4VL0,0,0,0", "0"},
        {"!4VL-20000,0,0,0", "5"}, {"!4VL20000", "4"}, {"!4VL20000,0,0", "4"},    {"!4VL2.5,0,0,0", "4"},
    };
    for (const auto& [line, answer] : exchanges)
        EXPECT_EQ(sim.HandleLine(line).bytes, std::string(answer) + "\r") << line;
    EXPECT_EQ(SetupOf(sim, '4').velocityLimits, (std::array<int64_t, 4>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace tolvex::sim
