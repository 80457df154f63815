#include "machine/executor/ProgramMoves.h"

#include <gtest/gtest.h>

#include "machine/MoveLink.h"
#include "machine/MachineFlags.h"
#include "machine/moves/Overrides.h"
#include "machine/Positions.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;
using test::Arr;

class ProgramMovesTest : public test::MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        ProgFeedWord = 20;
    }
    // All the unit ran: no wait and no position read hide in it.
    Strings Sequence() { return SpeedsBlurred(Ran()); }
    void RefuseSpeeds() {
        link.sim.Edit([](sim::UnitSim& s) {
            s.Main().On("V", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
        });
    }
};

// A program's G0 moves in the point move's two blocks, but a block whose own
// axes stay is left out with its "V", and nothing waits for the unit or
// reads the position afterwards.
TEST_F(ProgramMovesTest, RapidMoveLeavesOutTheStageThatStays) {
    struct Case {
        const char* name;
        AxisSteps4 from, to;
        Strings sequence;
    } cases[] = {
        {"down and across", {0, 0, 0, 0}, {1000, 500, -400, 20}, {"0B100", "0V", "0L1000,500,0,20", "0V", "0L0,0,400"}},
        {"up and across", {1000, 500, -400, 20}, {0, 0, 0, 0}, {"0B100", "0V", "0L0,0,-400", "0V", "0L-1000,-500,0,-20"}},
        {"down alone", {0, 0, 0, 0}, {0, 0, -400, 0}, {"0B100", "0V", "0L0,0,400"}},
        {"up alone", {0, 0, -400, 0}, {0, 0, 0, 0}, {"0B100", "0V", "0L0,0,-400"}},
        {"level", {0, 0, -100, 0}, {300, 0, -100, 5}, {"0B100", "0V", "0L300,0,0,5"}},
        {"where it stands", {10, 20, -30, 0}, {10, 20, -30, 0}, {"0B100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        PlaceAt(c.from);
        DestSteps = c.to;
        RapidMove();
        EXPECT_EQ(Sequence(), c.sequence);
        EXPECT_EQ(Arr(CurSteps), Arr(c.to));
        EXPECT_EQ(Arr(DestSteps), Arr(c.to));
        EXPECT_EQ(LastBValue, 100);
    }
}

// A refused "B100" moves nothing, and DestSteps stays the target.
TEST_F(ProgramMovesTest, RapidMoveRefusedMovesNothing) {
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("B", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
    });
    PlaceAt({0, 0, 0, 0});
    DestSteps = {100, 0, -100, 0};
    RapidMove();
    EXPECT_EQ(Sequence(), Strings{"0B100"});
    EXPECT_EQ(Arr(CurSteps), (std::array<int64_t, 4>{}));
    EXPECT_EQ(Arr(DestSteps), (std::array<int64_t, 4>{100, 0, -100, 0}));
    Halted = false;
}

// A work block goes out after its own "V" at the programmed feed, unless the
// unit takes the speed from its own mode; a refused "V" ends the line
// without the block.
TEST_F(ProgramMovesTest, WorkBlockSpeedAndRefusal) {
    struct Case {
        const char* name;
        uint8_t withoutRotaryFeed;
        bool refuseSpeed;
        bool sent;
        Strings sequence;
    } cases[] = {
        {"own speed", 0, false, true, {"0V2000", "0C500"}},
        {"the unit's speed mode", 1, false, true, {"0C500"}},
        {"speed refused", 0, true, false, {"0V2000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        LoadedJob.JobWithoutRotaryFeed = c.withoutRotaryFeed;
        if (c.refuseSpeed) RefuseSpeeds();
        PlaceAt({0, 0, 0, 0});
        DestSteps = {500, 0, 0, 0};
        EXPECT_EQ(SendWorkBlock('C'), c.sent);
        EXPECT_EQ(Ran(), c.sequence);
        EXPECT_EQ(Arr(CurSteps), c.sent ? (std::array<int64_t, 4>{500, 0, 0, 0}) : (std::array<int64_t, 4>{}));
        Halted = false;
    }
}

}  // namespace
}  // namespace tolvex
