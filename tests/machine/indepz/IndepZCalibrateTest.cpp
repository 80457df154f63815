#include "machine/indepz/IndepZCalibrate.h"

#include <string>
#include <vector>

#include "machine/IndepZLink.h"
#include "machine/IndepZUnitLink.h"
#include "config/Glob.h"
#include "machine/IndepZState.h"
#include "machine/MachineFlags.h"
#include "unitsim/MoveCommands.h"
#include "unitsim/ReferenceSwitches.h"
#include "unitsim/UnitSim.h"

namespace tolvex::test {
namespace {

// 20 ms to stop from 50 mm/s (20000 steps/s): 200 steps of coasting.
constexpr int kRampMs = 20;
constexpr int kInputs[] = {3, 9, 15};

// A plasma head on the unit '4' with a switch on each of the inputs 3, 9 and
// 15 that closes at the top of the travel (count 0 and above); the head
// stands 5 mm below it, so the retract to the pierce height (15 mm) would
// carry it 10 mm past the top unless the armed reference input stops it.
class IndepZCalibrateTest : public IndepZLinkTest {
protected:
    void SetUp() override {
        IndepZLinkTest::SetUp();
        Glob.IndepZControl = 2;
        Glob.IndepZCalType = 1;
        Glob.IndepZCalRetract = 15;
        link.sim.Edit([](sim::UnitSim& s) {
            std::vector<sim::ReferenceSwitch> switches;
            for (int input : kInputs) switches.push_back({'4', 2, input, 0, +1});
            sim::AddReferenceSwitches(*s.FindUnit('4'), switches);
        });
        sim::SetStopRamp(link.sim, '4', kRampMs);
        ResetIndepZState();
    }
    int64_t HeadSteps() { return sim::StateOf(link.sim, '4').counts[2]; }
    // The head 5 mm below the top, no input armed, no interrupt pending.
    void PlaceHead() {
        link.sim.Edit([](sim::UnitSim& s) {
            sim::Unit& unit = *s.FindUnit('4');
            unit.ip.counts[2] = -2000;
            unit.ip.sw = {0, 0, 0, 0};
            unit.interruptPending = false;
        });
        link.sim.ClearLog();
    }
};

// The set-up's own masks may be lost (their result does not count there):
// the retract arms the reference input itself, the upper inputs 8..15 too.
TEST_F(IndepZCalibrateTest, PlasmaRetractStopsAtTheReferenceSwitchOnAnyInput) {
    for (int input : kInputs) {
        SCOPED_TRACE(input);
        Glob.IndepZInRefNum = static_cast<uint8_t>(input);
        Glob.IndepZInputLevelMask = static_cast<uint16_t>(1u << input);
        PlaceHead();
        link.sim.Inject({sim::Fault::Busy, 0, {}, "4SW0"});
        ASSERT_TRUE(IndepZCalibrate(false));
        EXPECT_EQ(Sent("!4L6000"), 1) << "the retract to the pierce height";
        EXPECT_GE(HeadSteps(), 0) << "up to the switch";
        EXPECT_LE(HeadSteps(), 250) << "stopped by the switch over its ramp, not 10 mm above the top";
    }
}

}  // namespace
}  // namespace tolvex::test
