#include "unitsim/EepromValueCommands.h"

#include <gtest/gtest.h>

#include "unitsim/InterpolatorCommands.h"
#include "unitsim/IoCommands.h"
#include "unitsim/Machine.h"
#include "unitsim/MoveCommands.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

// Ip1 at '0' with a switch on X (input 0, closed from the count 300 up), two
// blocks held, on a clock the test moves by hand.
class SimRestart : public testing::Test {
protected:
    void SetUp() override {
        sim.SetClock([this] { return now; });
        MachineSpec m;
        m.bufferBlocks = 2;
        m.referenceSwitches = {{0, 0, 0, 300, 1}};
        BuildMachine(sim, m);
    }
    std::string Send(const std::string& line) {
        Output out = sim.HandleLine(line);
        return out.bytes.empty() ? "-" : out.bytes.substr(0, out.bytes.size() - 1);
    }

    // A line or an answer with its checksum.
    static std::string Summed(const std::string& text) { return text + "," + SimChecksum(text + ","); }

    UnitSim sim;
    long double now = 0;
};

// "J" answers, then the unit comes up as at power-on: the drives lost their
// pulses, so the axes stand where they were, without a ramp; nothing of the
// blocks, the interrupt or the settings in its memory is left, and the
// counters start at 0 while the switch stays where it is on the axis.
TEST_F(SimRestart, StopsTheAxesAtOnceAndComesUpAsAtPowerOn) {
    for (const char* line : {"!0V1000", "!0SW0,02", "!0SW2,02", "!0O0,FE", "!0XM150", "!0VK", "!0A50", "!0L1000",
                             "!0L1000", "!0NX900"})
        ASSERT_EQ(Send(line), "0") << line;
    now = 100;
    SetInputs(sim, '0', 2);
    sim.SetChecksum('0', true);
    EXPECT_EQ(Send(Summed("!0J")), Summed("8")) << "answered as the unit was: checksummed, the interrupt pending";
    EXPECT_EQ(Send("!0SR6"), "0,00") << "standing at once, no interrupt, checksums off";
    EXPECT_EQ(Send("!0P4"), "0,0,0,0,0");
    now = 2000;
    EXPECT_EQ(Send("!0P4"), "0,0,0,0,0") << "no block left to run";
    const InterpolatorState ip = StateOf(sim, '0');
    EXPECT_EQ(ip.sw, (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(ip.speedMode, "");
    EXPECT_EQ(ip.accel, 0);
    const IoState io = IoOf(sim, '0');
    EXPECT_EQ(io.outputs, 0xFF) << "all outputs off";
    EXPECT_EQ(io.feedOverride, 100);
    EXPECT_EQ(io.cause, 0);
    EXPECT_TRUE(MovesOf(sim, '0').held.empty());
    // The axis stood at 150 steps (1500 steps/s with the override, its
    // counter 900 ahead), 150 before its switch.
    EXPECT_EQ(Send("!0L149"), "0");
    now = 2500;
    EXPECT_EQ(Send("!0I1"), "0,02");
    EXPECT_EQ(Send("!0L1"), "0");
    now = 3000;
    EXPECT_EQ(Send("!0I1"), "0,03") << "the switch closed where the axis meets it";
}

}  // namespace
}  // namespace tolvex::sim
