#include <gtest/gtest.h>

#include "machine/sequences/MotionSequences.h"
#include "machine/Positions.h"
#include "unitsim/InterpolatorCommands.h"
#include "machine/IndepZLink.h"
#include "machine/IndepZUnitLink.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;

class IndepZJogTest : public test::IndepZLinkTest {
protected:
    Strings Brackets() {
        Strings out;
        for (const std::string& line : Executed())
            if (line == "4D" || line == "4MU" || line == "4MD") out.push_back(line);
        return out;
    }
    int64_t UnitCount() { return sim::StateOf(link.sim, '4').counts[2]; }
};

TEST_F(IndepZJogTest, MovesTheUnitInsideItsSequence) {
    LoadedJob.JobWithoutRotaryFeed = 1;
    IndepZJogMove(-5, 10);
    EXPECT_EQ(UnitCount(), -2000);
    // The unit's set-up inside the sequence empties its buffer too.
    EXPECT_EQ(Brackets(), (Strings{"4D", "4MU", "4D", "4D", "4MD"}));
    EXPECT_FALSE(MoveRunning);
    EXPECT_EQ(LoadedJob.JobWithoutRotaryFeed, 1);
    EXPECT_EQ(test::CountComLines(" [MAIN] ;=== IndepZ Jog pojezd ==="), 1);
}

// Only an exact "0" is an acceptance: a refused "D" ends the move before "MU".
TEST_F(IndepZJogTest, RefusedDeleteMovesNothing) {
    link.sim.Edit([](sim::UnitSim& s) {
        s.FindUnit('4')->On("D", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
    });
    IndepZJogMove(-5, 10);
    EXPECT_EQ(UnitCount(), 0);
    for (const std::string& line : Brackets()) EXPECT_EQ(line, "4D");
    EXPECT_FALSE(MoveRunning);
}

}  // namespace
}  // namespace tolvex
