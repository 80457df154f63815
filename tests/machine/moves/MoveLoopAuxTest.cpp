#include "machine/moves/MoveLoopAux.h"

#include <algorithm>
#include <memory>

#include "machine/MachineLink.h"
#include "base/AppState.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/SettleTime.h"
#include "stats/StatsRecord.h"
#include "unitsim/IoCommands.h"
#include "unitsim/MoveCommands.h"

namespace tolvex::test {
namespace {

using Steps = std::array<int64_t, 4>;

// Ip2 ('1') and Ip3 ('2') run moves; the main unit '0' takes the feed
// override.
class MoveLoopAuxTest : public MachineLinkTest {
protected:
    void SetUp() override {
        MachineLinkTest::SetUp();
        link.sim.Edit([](sim::UnitSim& s) {
            for (char a : {'0', '1', '2'}) sim::AddMoveCommands(*s.FindUnit(a));
        });
        Glob.PositionInterval = 50;
        savedStats_ = Rstatistic;
        savedFeed_ = FeedOverride;
        savedSpindle_ = SpindleOverride;
        Rstatistic = TRstatistic{};
        ClearMoves();
        link.sim.ClearLog();
    }
    void TearDown() override {
        Rstatistic = savedStats_;
        FeedOverride = savedFeed_;
        SpindleOverride = savedSpindle_;
        ClearMoves();
        MachineLinkTest::TearDown();
    }
    static void ClearMoves() {
        DestStepsIp2 = CurStepsIp2 = PrevStepsIp2 = AxisSteps4{};
        DestStepsIp3 = CurStepsIp3 = PrevStepsIp3 = AxisSteps4{};
        MoveStopped = HaltRequest = false;
        SpindleUpRequest = SpindleDownRequest = FeedUpRequest = FeedDownRequest = false;
    }

    // The records and the loop of one auxiliary interpolator.
    struct Channel {
        int ip;
        char address;
        AxisSteps4& dest;
        AxisSteps4& cur;
        AxisSteps4& prev;
        bool& intrPending;
        void (*send)(char);
    };
    static Channel Of(int ip) {
        if (ip == 2) return {2, '1', DestStepsIp2, CurStepsIp2, PrevStepsIp2, IntrPendingIp2, SendMoveIp2};
        return {3, '2', DestStepsIp3, CurStepsIp3, PrevStepsIp3, IntrPendingIp3, SendMoveIp3};
    }
    static Steps Dist(int ip) {
        const TRstatistic& s = Rstatistic;
        if (ip == 2) return {s.DistX2, s.DistY2, s.DistZ2, s.DistA2};
        return {s.DistX3, s.DistY3, s.DistZ3, s.DistA3};
    }

    // Fills the unit's buffer with a move long enough to keep it busy.
    void StartLongMove(const Channel& ch) {
        ch.dest = AxisSteps4{0, 0, 0, 100000};
        ch.send('L');
        ASSERT_EQ(Arr(ch.cur), (Steps{0, 0, 0, 100000}));
        ch.dest = AxisSteps4{500, 0, 0, 100000};
        link.sim.ClearLog();
    }

    std::vector<std::string> ExecutedBesidePolls() {
        std::vector<std::string> commands;
        for (const std::string& c : Executed())
            if (c.substr(1) != "P4") commands.push_back(c);
        return commands;
    }

    std::vector<std::string> FlagLogLines() {
        std::vector<std::string> lines;
        for (const std::string& line : Log.SysRing().InOrder())
            if (line.find("Flag:") != std::string::npos) lines.push_back(line);
        return lines;
    }

private:
    TRstatistic savedStats_;
    long double savedFeed_ = 1;
    long double savedSpindle_ = 1;
};

// Steps per mm: Ip2 50 on every axis, Ip3 40; a distance is whole millimetres,
// halves to even.
TEST_F(MoveLoopAuxTest, BlockIsDestinationMinusCurrentOnEveryAxis) {
    struct Case {
        const char* name;
        int ip;
        char letter;
        AxisSteps4 cur, dest;
        const char* line;
        Steps dist;
    };
    const Case cases[] = {
        {"Z alone down keeps its sign", 2, 'L', {0, 0, 0, 0}, {0, 0, -250, 0}, "!1L0,0,-250", {0, 0, 5, 0}},
        {"X alone", 2, 'L', {100, 20, 30, 0}, {175, 20, 30, 0}, "!1L75", {2, 0, 0, 0}},
        {"all four, A not replaced", 2, 'C', {10, 10, 10, 10}, {-115, 135, -15, 60}, "!1C-125,125,-25,50",
         {2, 2, 0, 1}},
        {"A alone", 3, 'L', {0, 0, 0, 0}, {0, 0, 0, -7}, "!2L0,0,0,-7", {0, 0, 0, 0}},
        {"no move", 3, 'L', {5, 5, 5, 5}, {5, 5, 5, 5}, "!2L0", {0, 0, 0, 0}},
        {"Y and Z", 3, 'L', {0, 0, 0, 0}, {0, 60, 100, 0}, "!2L0,60,100", {0, 2, 2, 0}},
    };
    // Room for every block, so each goes out once.
    sim::SetBufferCapacity(link.sim, '1', 8);
    sim::SetBufferCapacity(link.sim, '2', 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Channel ch = Of(c.ip);
        Rstatistic = TRstatistic{};
        ch.cur = c.cur;
        ch.prev = AxisSteps4{-1, -1, -1, -1};
        ch.dest = c.dest;
        link.sim.ClearLog();
        ch.send(c.letter);
        EXPECT_EQ(Sent(c.line), 1);
        EXPECT_EQ(sim::MovesOf(link.sim, ch.address).blocks.back(), std::string(c.line + 2));
        EXPECT_EQ(Arr(ch.cur), Arr(c.dest));
        EXPECT_EQ(Arr(ch.prev), Arr(c.cur));
        EXPECT_EQ(Dist(c.ip), c.dist);
        EXPECT_EQ(Dist(c.ip == 2 ? 3 : 2), (Steps{0, 0, 0, 0}));
        EXPECT_FALSE(MoveStopped);
        EXPECT_FALSE(Halted);
    }
}

// A second block waits, busy, until the unit has run the first: the unit's
// counters then stand at the program's destination, Z included.
TEST_F(MoveLoopAuxTest, LongMoveEndsWhereTheProgramSaid) {
    DestStepsIp2 = AxisSteps4{1234, -567, -890, 45};
    SendMoveIp2('L');
    SendMoveIp2('L');
    EXPECT_EQ(sim::StateOf(link.sim, '1').counts, (Steps{1234, -567, -890, 45}));
    EXPECT_GT(Sent("!1L0"), 1);
    EXPECT_GT(clock.Count(5), 0);
    EXPECT_GT(Sent("!1P4"), 0);
    EXPECT_EQ(Arr(CurStepsIp2), (Steps{1234, -567, -890, 45}));
    EXPECT_EQ(Rstatistic.DistX2, 25);
    EXPECT_FALSE(MoveStopped);
}

// The interpolator's own interrupt, arriving with a busy answer, ends its
// loop without marking the move stopped.
TEST_F(MoveLoopAuxTest, OwnInterruptEndsTheLoopWithoutMoveStopped) {
    // No poll is due in the second call: the busy answer to the block brings the interrupt.
    Glob.PositionInterval = 100000;
    for (int ip : {2, 3}) {
        SCOPED_TRACE(ip);
        Channel ch = Of(ip);
        ASSERT_NO_FATAL_FAILURE(StartLongMove(ch));
        link.sim.SetInterrupt(ch.address, true);
        ch.send('L');
        EXPECT_TRUE(ch.intrPending);
        EXPECT_FALSE(MoveStopped);
        EXPECT_EQ(Arr(ch.cur), (Steps{0, 0, 0, 100000}));
        EXPECT_EQ(Sent(std::string("!") + ch.address + "L500"), 1);
        EXPECT_EQ(sim::MovesOf(link.sim, ch.address).blocks.size(), 1u);
        EXPECT_EQ(Sent(std::string("!") + ch.address + "H"), 0);
        link.sim.SetInterrupt(ch.address, false);
        ch.intrPending = false;
    }
}

// Requests found during the loop are served in order without a log line; the
// halt goes to the loop's own unit, whose interrupt then ends the loop.
TEST_F(MoveLoopAuxTest, RequestsAndHaltAreServedUnlogged) {
    Glob.ZmenaPosuvu = 10;
    Glob.ZmenaOtacek = 20;
    for (int ip : {2, 3}) {
        SCOPED_TRACE(ip);
        Channel ch = Of(ip);
        // The unit stands at once, so no block goes between the halt and its interrupt.
        sim::SetStopRamp(link.sim, ch.address, 0);
        ASSERT_NO_FATAL_FAILURE(StartLongMove(ch));
        FeedOverride = 1;
        SpindleOverride = 1;
        Log.SysRing().Clear();
        HaltRequest = FeedDownRequest = SpindleUpRequest = true;
        ch.send('L');
        const std::string halt = std::string(1, ch.address) + "H";
        EXPECT_EQ(ExecutedBesidePolls(), (std::vector<std::string>{"0XM90", halt})) << "no block after the halt";
        EXPECT_EQ(Sent("!0H"), 0);
        EXPECT_EQ(sim::IoOf(link.sim, ch.address).halts, 1);
        EXPECT_FALSE(HaltRequest || FeedDownRequest || SpindleUpRequest);
        EXPECT_NEAR(static_cast<double>(SpindleOverride), 1.2, 1e-9);
        EXPECT_TRUE(MoveStopped);
        EXPECT_TRUE(ch.intrPending);
        EXPECT_EQ(Arr(ch.cur), (Steps{0, 0, 0, 100000}));
        EXPECT_EQ(FlagLogLines(), std::vector<std::string>{});
        link.sim.SetInterrupt(ch.address, false);
        ch.intrPending = false;
        MoveStopped = false;
    }
}

// After an accepted "H" the axes decelerate, busy meanwhile, for as long as
// that takes: the loop waits for the unit's interrupt. A unit that neither
// stops nor raises its interrupt is given up only after a machine's
// deceleration and 10 s more, with Halted.
TEST_F(MoveLoopAuxTest, BusyAfterHaltIsWaitedOutForTheDecelerationOnly) {
    Glob.ErrorMaxAtempts = 3;
    struct Case {
        const char* name;
        int busyAfterHalt;  // busy answers before the interrupt; -1: never
        bool halted;
    } cases[] = {{"decelerates over 60 answers", 60, false}, {"runs on", -1, true}};
    for (const Case& c : cases)
        for (int ip : {2, 3}) {
            SCOPED_TRACE(std::string(c.name) + " Ip" + std::to_string(ip));
            Channel ch = Of(ip);
            ASSERT_NO_FATAL_FAILURE(StartLongMove(ch));
            auto afterHalt = std::make_shared<int>(-1);
            link.sim.Edit([&ch, afterHalt, limit = c.busyAfterHalt](sim::UnitSim& s) {
                sim::Unit& u = *s.FindUnit(ch.address);
                u.On("H", [afterHalt](sim::Unit&, const std::string&) {
                    *afterHalt = 0;
                    return sim::Reply::Ok();
                });
                u.On("L", [afterHalt, limit](sim::Unit& unit, const std::string&) {
                    if (*afterHalt >= 0 && limit >= 0 && ++*afterHalt > limit) unit.interruptPending = true;
                    return sim::Reply{1, {}, false};
                });
            });
            HaltRequest = true;
            const uint64_t start = GetTickCount64ms();
            ch.send('L');
            const std::string block = std::string(1, ch.address) + "L500";
            std::vector<std::string> ran = ExecutedBesidePolls();
            const auto halt = std::find(ran.begin(), ran.end(), std::string(1, ch.address) + "H");
            ASSERT_NE(halt, ran.end());
            EXPECT_EQ(Halted, c.halted);
            EXPECT_EQ(ch.intrPending, !c.halted);
            if (c.halted) EXPECT_GE(GetTickCount64ms() - start, SettleBoundMs());
            else EXPECT_EQ(std::count(halt, ran.end(), block), c.busyAfterHalt + 1);
            EXPECT_TRUE(MoveStopped);
            EXPECT_EQ(Arr(ch.cur), (Steps{0, 0, 0, 100000}));
            link.sim.Edit([&ch](sim::UnitSim& s) {
                sim::Unit& u = *s.FindUnit(ch.address);
                sim::AddMoveCommands(u);
                u.moves = sim::MoveState{};
                u.interruptPending = false;
            });
            Halted = false;
            MoveStopped = false;
            ch.intrPending = false;
            ch.cur = ch.dest = AxisSteps4{};
        }
}

}  // namespace
}  // namespace tolvex::test
