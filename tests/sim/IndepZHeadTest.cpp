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

// The material lies where the head stands: a counter set anew on it (as a
// calibration does) moves none of it, on the unit's own axis and on Ip1's Z.
TEST(IndepZHead, SettingTheCounterMovesNoSurface) {
    struct Case {
        char unit;
        const char* down;   // a block 600 steps towards the material
        const char* zero;   // the counter set to 0 there
        const char* up50;   // 50 steps back, still on it
        const char* up100;  // 100 more, off it
    };
    const Case cases[] = {
        {'4', "L-600", "N", "L50", "L100"},
        {'0', "L0,0,600", "NZ0", "L0,0,-50", "L0,0,-100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        UnitSim sim;
        long double now = 0;
        sim.SetClock([&now] { return now; });
        MachineSpec m;
        m.indepZ = "4";
        BuildMachine(sim, m);
        if (c.unit == '4') PlaceIndepZSurface(sim, '4', -500, 3, true);
        else PlaceIp1ZSurface(sim, '0', 500, 3, true);
        const std::string u = std::string("!") + c.unit;
        const auto send = [&](const std::string& text) { return sim.HandleLine(u + text).bytes; };
        ASSERT_EQ(send("V1000"), "0\r");
        ASSERT_EQ(send(c.down), "0\r");
        now = 1000;
        EXPECT_EQ(send("I1"), "0,08\r") << "on the material";
        ASSERT_EQ(send(c.zero), "0\r");
        EXPECT_EQ(send("I1"), "0,08\r") << "still on it after the counter was set";
        ASSERT_EQ(send(c.up50), "0\r");
        now = 2000;
        EXPECT_EQ(send("I1"), "0,08\r");
        ASSERT_EQ(send(c.up100), "0\r");
        now = 3000;
        EXPECT_EQ(send("I1"), "0,00\r") << "off it";
    }
}

}  // namespace
}  // namespace tolvex::sim
