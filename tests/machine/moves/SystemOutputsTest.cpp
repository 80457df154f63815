#include "machine/moves/SystemOutputs.h"

#include <gtest/gtest.h>

#include "config/records/DioUnits.h"
#include "machine/MoveLink.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;

class SystemOutputsTest : public test::MoveLinkTest {};

TEST_F(SystemOutputsTest, SlotsOfEveryUnitWiredToTheOutput) {
    DioUnits[1].Outputs[0] = 1;
    DioUnits[1].Outputs[3] = 1;
    DioUnits[2].Outputs[7] = 1;
    DioUnits[2].Outputs[1] = 8;
    struct Case {
        int32_t output;
        uint8_t value;
        Strings sent;
    } cases[] = {
        {1, 1, {"4O0,F6", "5O0,7F"}},
        {1, 1, {}},                // nothing changed
        {8, 1, {"5O0,7D"}},        // the first unit keeps its byte
        {1, 0, {"4O0,FF", "5O0,FD"}},
        {12, 1, {}},               // wired to no slot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        link.sim.ClearLog();
        SetSystemOutput(c.output, c.value);
        EXPECT_EQ(Ran(), c.sent);
    }
    EXPECT_EQ(sim::IoOf(link.sim, '5').outputs, 0xFD);
}

// A busy unit gets the byte again until it takes it; a byte it refused is
// not taken for its own, so the next change sends it again.
TEST_F(SystemOutputsTest, OutputByteReachesTheUnitOrIsSentAgain) {
    DioUnits[1].Outputs[0] = 1;
    link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "4O0,"});
    link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "4O0,"});
    SetSystemOutput(1, 1);
    EXPECT_EQ(Ran(), (Strings{"4O0,FE", "5O0,FF"}));
    EXPECT_EQ(sim::IoOf(link.sim, '4').outputs, 0xFE);

    // Without repeat queries, one lost answer is the link's failure. (Only
    // here: on a loaded machine an answer late past the time-out would fail
    // the busy part above as well.)
    Glob.ErrorMaxAtempts = 0;
    link.sim.Inject(sim::Fault{sim::Fault::Lose, 0, {}, "4O0,"});
    SetSystemOutput(1, 0);
    EXPECT_TRUE(Halted);
    EXPECT_EQ(sim::IoOf(link.sim, '4').outputs, 0xFE);
    Halted = false;
    link.sim.ClearLog();
    SetSystemOutput(1, 0);
    EXPECT_EQ(Ran(), Strings{"4O0,FF"});
    EXPECT_EQ(sim::IoOf(link.sim, '4').outputs, 0xFF);
}

}  // namespace
}  // namespace tolvex
