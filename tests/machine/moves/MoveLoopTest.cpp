#include "machine/moves/MoveLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "comm/link/LinkFailure.h"
#include "comm/link/SendCommand.h"
#include "config/records/DioUnits.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/moves/Overrides.h"
#include "platform/Clock.h"
#include "config/records/AioUnits.h"
#include "machine/moves/UnitSetup.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "unitsim/IoCommands.h"
#include "machine/MoveLink.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;
using test::Arr;

class MoveLoopTest : public test::MoveLinkTest {
protected:
    // Ip1 runs a block long enough to outlast the test's exchanges, so that
    // the next block is answered busy.
    void StartLongBlock() {
        DestSteps = {1000000, 0, 0, 0};
        SendMoveIp1('L');
        ASSERT_EQ(Arr(CurSteps), Arr(DestSteps));
        link.sim.ClearLog();
        clock.sleeps.clear();
    }
    // The long block, its wait ended by Ip1's input 1 300 ms on; the polls'
    // intervals count from now.
    void StartLongBlockEndedByInput() {
        Glob.IntrEnableMaskIp1 = 1;
        Glob.InputLevelMaskIp1 = 1;
        ASSERT_TRUE(InitInterruptMasksIp1());
        StartLongBlock();
        sim::PlanInputs(link.sim, '0', 1, 300);
        const long double now = static_cast<long double>(GetTickCount64ms());
        MovePollStamps = {now, now, now};
    }
    // Runs a block to `dest` in an automatic run, the operator's message pump
    // calling `atPass` with the number of each pass of the busy wait.
    void RunBlockPumping(const AxisSteps4& dest, const std::function<void(int)>& atPass) {
        test::ScriptedOperator pressing;
        int passes = 0;
        pressing.onProcessMessages = [&] { atPass(++passes); };
        OperatorScope scope(pressing);
        AutoRunActive = true;
        DestSteps = dest;
        SendMoveIp1('L');
        AutoRunActive = false;
    }
    int Count(const Strings& lines, const std::string& line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

TEST_F(MoveLoopTest, BlockFieldsAndRecords) {
    sim::SetBufferCapacity(link.sim, '0', 1000);
    struct Case {
        const char* name;
        uint8_t aType;
        char letter;
        AxisSteps4 from, to;
        const char* block;
    } cases[] = {
        {"Z alone: current minus destination", 0, 'L', {0, 0, 0, 0}, {0, 0, 250, 0}, "0L0,0,-250"},
        {"X alone", 0, 'L', {0, 0, 0, 0}, {5, 0, 0, 0}, "0L5"},
        {"nothing moves", 0, 'L', {7, 8, 9, 10}, {7, 8, 9, 10}, "0L0"},
        {"all four, negative", 0, 'C', {10, 10, -10, 10}, {0, -5, 0, 4}, "0C-10,-15,-10,-6"},
        {"A follows X", 1, 'L', {0, 0, 0, 0}, {3, 4, 5, 99}, "0L3,4,-5,3"},
        {"A follows Y", 2, 'L', {0, 0, 0, 0}, {3, 4, 5, 99}, "0L3,4,-5,4"},
        {"A follows Z as sent", 3, 'L', {0, 0, 0, 0}, {3, 4, 5, 99}, "0L3,4,-5,-5"},
        {"no A axis: A left out", 7, 'L', {0, 0, 0, 0}, {3, 4, 5, 99}, "0L3,4,-5"},
        {"other types keep A", 5, 'L', {0, 0, 0, 0}, {0, 0, 0, 99}, "0L0,0,0,99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Glob.AxisAType = c.aType;
        CurSteps = c.from;
        DestSteps = c.to;
        link.sim.ClearLog();
        SendMoveIp1(c.letter);
        EXPECT_EQ(Ran(), Strings{c.block});
        EXPECT_EQ(Arr(PrevSteps), Arr(c.from));
        EXPECT_EQ(Arr(CurSteps), Arr(c.to));
        const AxisPos4 mm = StepsToMmIp1(c.to);
        EXPECT_EQ(CmdPosMm.X, mm.X);
        EXPECT_EQ(CmdPosMm.Z, mm.Z);
        EXPECT_FALSE(MoveStopped);
    }
}

// The brake of an own A axis opens before a straight block that turns A and
// closes after one that does not; other blocks and set-ups leave it alone.
TEST_F(MoveLoopTest, BrakeAroundBlocks) {
    struct Case {
        const char* name;
        bool wired;
        uint8_t aType;
        char letter;
        bool engagedBefore;
        AxisSteps4 to;
        Strings ran;
        bool engagedAfter;
    } cases[] = {
        {"A block releases first", true, 0, 'L', true, {0, 0, 0, 100}, {"4O0,FF", "0L0,0,0,100"}, false},
        {"other block engages after", true, 0, 'L', false, {100, 0, 0, 0}, {"0L100", "4O0,FB"}, true},
        {"A block, released already", true, 0, 'L', false, {0, 0, 0, 100}, {"0L0,0,0,100"}, false},
        {"other block, engaged already", true, 0, 'L', true, {100, 0, 0, 0}, {"0L100"}, true},
        {"not wired", false, 0, 'L', true, {0, 0, 0, 100}, {"0L0,0,0,100"}, true},
        {"A follows X", true, 1, 'L', false, {100, 0, 0, 0}, {"0L100,0,0,100"}, false},
        {"C blocks", true, 0, 'C', false, {100, 0, 0, 0}, {"0C100"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        sim::SetBufferCapacity(link.sim, '0', 1000);
        DioUnits[1].Outputs[2] = 8;
        OutputSettings.RotAxisLockOnIdleOpen = 1;
        // The units' output bytes went out before (the first byte of a unit goes out whatever it is).
        DioOutputs.SlotStates[1][2] = c.engagedBefore;
        DioOutputs.LastDioOutput = {"", c.engagedBefore ? "FB" : "FF", "FF", ""};
        ABrakeWired = c.wired;
        Glob.AxisAType = c.aType;
        OutputStates.ABrakeEngaged = c.engagedBefore;
        DestSteps = c.to;
        SendMoveIp1(c.letter);
        EXPECT_EQ(Ran(), c.ran);
        EXPECT_EQ(OutputStates.ABrakeEngaged != 0, c.engagedAfter);
        EXPECT_EQ(Arr(CurSteps), Arr(c.to));
    }
}

// A release that failed (its opening event ended by the operator, or the
// brake's byte refused by the unit) sends no A block: the axis would turn
// against the brake. The brake keeps its state and the loop ends halted.
TEST_F(MoveLoopTest, FailedBrakeReleaseSendsNoBlock) {
    struct Case {
        const char* name;
        bool eventFails;
        bool byteRefused;
    } cases[] = {
        {"opening event ended", true, false},
        {"brake byte refused", false, true},
    };
    const TRPlc savedPlc = RPlc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        sim::SetBufferCapacity(link.sim, '0', 1000);
        DioUnits[1].Outputs[2] = 8;
        OutputSettings.RotAxisLockOnIdleOpen = 1;
        DioOutputs.SlotStates[1][2] = 1;
        DioOutputs.LastDioOutput = {"", "FB", "FF", ""};
        link.sim.Edit([](sim::UnitSim& s) { s.FindUnit('4')->io.outputs = 0xFB; });
        ABrakeWired = true;
        Glob.AxisAType = 0;
        OutputStates.ABrakeEngaged = 1;
        RPlc.PlcErrStopMach = 1;
        RPlc.EventProps.assign(80, TPlcEventProps{});
        InstallPlcEventRunner([&c](int event) { return !(c.eventFails && event == 76); });
        if (c.byteRefused)
            link.sim.Edit([](sim::UnitSim& s) {
                s.FindUnit('4')->On("O0,", [](sim::Unit&, const std::string&) { return sim::Reply::Error(6); });
            });
        DestSteps = {0, 0, 0, 100};
        SendMoveIp1('L');
        InstallPlcEventRunner({});
        link.sim.Edit([](sim::UnitSim& s) { sim::AddDioCommands(*s.FindUnit('4')); });
        EXPECT_TRUE(sim::MovesOf(link.sim, '0').blocks.empty());
        EXPECT_TRUE(Halted);
        EXPECT_EQ(OutputStates.ABrakeEngaged, 1);
        EXPECT_EQ(sim::IoOf(link.sim, '4').outputs, 0xFB);
        EXPECT_EQ(Arr(CurSteps), Arr(AxisSteps4{}));
        Halted = HaltRequest = false;
    }
    RPlc = savedPlc;
}

// Whole millimetres per block, halves to even; the A channel counts as sent.
TEST_F(MoveLoopTest, DistancesGrowByEveryAcceptedBlock) {
    sim::SetBufferCapacity(link.sim, '0', 1000);
    DestSteps = {-250, 150, 300, 0};  // 2.5 mm, 1.5 mm, 1.5 mm
    SendMoveIp1('L');
    EXPECT_EQ(Rstatistic.DistX, 2);
    EXPECT_EQ(Rstatistic.DistY, 2);
    EXPECT_EQ(Rstatistic.DistZ, 2);
    EXPECT_EQ(Rstatistic.DistA, 0);
    Glob.AxisAType = 1;  // A takes the X delta: 1000 steps at 10 per degree
    DestSteps = {750, 150, 300, 0};
    SendMoveIp1('L');
    EXPECT_EQ(Rstatistic.DistX, 12);
    EXPECT_EQ(Rstatistic.DistY, 2);
    EXPECT_EQ(Rstatistic.DistA, 100);
    // A refused block adds nothing.
    link.sim.Edit([](sim::UnitSim& s) { s.Main().On("L", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); }); });
    DestSteps = {5000, 150, 300, 0};
    SendMoveIp1('L');
    EXPECT_EQ(Rstatistic.DistX, 12);
    EXPECT_EQ(Arr(CurSteps), (std::array<int64_t, 4>{750, 150, 300, 0}));
}

// The same block goes again every 5 ms until the unit has room, and the
// unit's counters end where the program's records say.
TEST_F(MoveLoopTest, BusyBlockIsResentUntilTaken) {
    DestSteps = {2000, -1000, 400, 0};  // 0.4 s at V 5000
    ASSERT_EQ(SendCommand("0V5000"), 0);
    SendMoveIp1('L');
    link.sim.ClearLog();
    DestSteps = {2500, -1000, 0, 0};
    SendMoveIp1('L');
    const Strings ran = Ran();
    const int tries = Count(ran, "0L500,0,400");
    EXPECT_GT(tries, 10);
    EXPECT_EQ(clock.Count(5), tries - 1);
    EXPECT_EQ(static_cast<int>(clock.sleeps.size()), tries - 1);
    EXPECT_EQ(Arr(CurSteps), Arr(DestSteps));
    EXPECT_EQ(Arr(PrevSteps), (std::array<int64_t, 4>{2000, -1000, 400, 0}));
    // The null block waits for the last one to run out.
    SendMoveIp1('L');
    EXPECT_EQ(Arr(SimPosition()), Arr(DestSteps));
    EXPECT_FALSE(MoveStopped);
}

TEST_F(MoveLoopTest, InterruptDuringBusyWaitStopsTheMove) {
    Glob.IntrEnableMaskIp1 = 0x0001;
    Glob.InputLevelMaskIp1 = 0x0001;
    ASSERT_TRUE(InitInterruptMasksIp1());
    StartLongBlock();
    const AxisSteps4 before = CurSteps;
    sim::PlanInputs(link.sim, '0', 0x0001, 100);
    DestSteps = {1000000, 50, 0, 0};
    SendMoveIp1('L');
    EXPECT_TRUE(MoveStopped);
    EXPECT_TRUE(IntrPending);
    EXPECT_EQ(Arr(CurSteps), Arr(before));
    EXPECT_GT(Count(Ran(), "0L0,50"), 1);
    EXPECT_EQ(Rstatistic.DistY, 0);
    // A pending interrupt ends the next move before its block.
    link.sim.ClearLog();
    MoveStopped = false;
    SendMoveIp1('L');
    EXPECT_TRUE(MoveStopped);
    EXPECT_TRUE(Ran().empty());
}

// A halt request found in a busy wait: logged, cleared, "H" once. A refused
// "H" ends the move at once; a busy one is sent again; an accepted one stops
// the unit, whose interrupt ends the move; a unit that takes "H" and still
// runs on is given up on.
TEST_F(MoveLoopTest, HaltRequestDuringBusyWait) {
    struct Case {
        const char* name;
        sim::Reply haltReply;  // status of "H"; status 0 without stopping when `ignore`
        bool ignore;
        int blocksAfterHalt;
        bool halted;
        int haltBusy = 0;  // busy answers to "H" before the unit takes it
    } cases[] = {
        {"accepted", sim::Reply::Ok(), false, 0, false},
        {"busy twice, then accepted", sim::Reply::Ok(), false, 0, false, 2},
        {"refused (the link layer then halts)", sim::Reply::Error(7), true, 0, true},
        // Given up only once a machine must have stopped (-1: many blocks).
        {"accepted, unit runs on", sim::Reply::Ok(), true, -1, true},
    };
    // The unit stands at once: the cases count the loop's own steps after "H".
    sim::SetStopRamp(link.sim, '0', 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        if (c.ignore) {
            const sim::Reply reply = c.haltReply;
            link.sim.Edit([reply](sim::UnitSim& s) { s.Main().On("H", [reply](sim::Unit&, const std::string&) { return reply; }); });
        }
        StartLongBlock();
        for (int i = 0; i < c.haltBusy; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0H"});
        const AxisSteps4 before = CurSteps;
        // The operator presses Stop while the block waits.
        RunBlockPumping({1000000, 0, 10, 0}, [](int pass) {
            if (pass == 5) HaltRequest = true;
        });
        const Strings ran = Ran();
        const auto halt = std::find(ran.begin(), ran.end(), "0H");
        ASSERT_NE(halt, ran.end());
        EXPECT_EQ(Count(ran, "0H"), 1);
        EXPECT_GE(std::count(ran.begin(), halt, "0L0,0,-10"), 1);
        if (c.blocksAfterHalt >= 0) EXPECT_EQ(std::count(halt, ran.end(), "0L0,0,-10"), c.blocksAfterHalt);
        else EXPECT_GT(std::count(halt, ran.end(), "0L0,0,-10"), Glob.ErrorMaxAtempts * 10);
        EXPECT_TRUE(Logged("Flag:Halt Active"));
        EXPECT_FALSE(HaltRequest);
        EXPECT_TRUE(MoveStopped);
        EXPECT_EQ(Halted, c.halted);
        EXPECT_EQ(Arr(CurSteps), Arr(before));
        Halted = false;
    }
}

// The status poll of a running job ("@") meets a busy unit and the operator
// presses Stop while it asks again: the wait keeps the window alive, so the
// press arrives, and it is the halt that ends the poll, not the link. The
// move loop serves it: the unit gets its "H" and no link failure is told.
TEST_F(MoveLoopTest, HaltDuringTheStatusPollsBusyWait) {
    // The input ends the block's wait should the halt never come.
    ASSERT_NO_FATAL_FAILURE(StartLongBlockEndedByInput());
    Glob.IndexCom = 1;
    Glob.IndexComInterval = 20;
    constexpr size_t kBusy = 4;
    for (size_t i = 0; i < kBusy; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0@"});
    test::ScriptedOperator pressing;
    bool pressed = false;
    pressing.onProcessMessages = [&] {
        const size_t met = link.sim.Injected().size();
        if (pressed || met == 0 || met >= kBusy) return;
        pressed = true;
        HaltRequest = true;
    };
    LinkFailure = TLinkFailure{};
    {
        OperatorScope scope(pressing);
        DestSteps = {1000000, 1, 0, 0};
        SendMoveIp1('L');
    }
    ASSERT_TRUE(pressed) << "no window message while the status was asked again";
    EXPECT_TRUE(Logged("Flag:Halt Active"));
    EXPECT_EQ(Count(Ran(), "0H"), 1);
    EXPECT_TRUE(MoveStopped);
    EXPECT_FALSE(HaltRequest);
    EXPECT_FALSE(LinkFailure.failed) << LinkFailureText();
    link.sim.ClearFaults();
    Glob.IndexCom = 0;
    Glob.IndexComInterval = 1000000;
}

// The position poll of a running job ("P4") meets a busy unit and the
// operator presses Stop while it asks again: the poll gives up on the busy
// unit, but the halt is the operator's, not the link's. The move loop
// serves it: the unit gets its "H" and no link failure is told.
TEST_F(MoveLoopTest, HaltDuringThePositionPollsBusyWait) {
    // The input ends the block's wait should the halt never come.
    ASSERT_NO_FATAL_FAILURE(StartLongBlockEndedByInput());
    Glob.PositionInterval = 20;
    // One busy answer before the press, then every round of the poll.
    const size_t busy = 1 + static_cast<size_t>(Glob.ErrorMaxAtempts) + 1;
    for (size_t i = 0; i < busy; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0P4"});
    bool pressed = false;
    LinkFailure = TLinkFailure{};
    // The sends of a job let the window's handlers run: the press comes there.
    RunBlockPumping({1000000, 1, 0, 0}, [&](int) {
        if (pressed || link.sim.Injected().empty()) return;
        pressed = true;
        HaltRequest = true;
    });
    ASSERT_TRUE(pressed) << "no window message after the first busy answer";
    EXPECT_EQ(link.sim.Injected().size(), busy) << "the poll's rounds";
    EXPECT_TRUE(Logged("Flag:Halt Active"));
    EXPECT_EQ(Count(Ran(), "0H"), 1);
    EXPECT_TRUE(MoveStopped);
    EXPECT_FALSE(HaltRequest);
    EXPECT_FALSE(Halted);
    EXPECT_FALSE(LinkFailure.failed) << LinkFailureText();
    link.sim.ClearFaults();
}

// A unit that takes "H" slows its axes down before it raises the interrupt:
// the loop keeps asking (busy answers, the counters still changing) and the
// interrupt, not a give-up, ends the move.
TEST_F(MoveLoopTest, AcceptedHaltWaitsForTheAxesToStop) {
    sim::SetStopRamp(link.sim, '0', 300);
    StartLongBlock();
    int64_t xAtHalt = 0;
    RunBlockPumping({1000000, 0, 10, 0}, [&](int pass) {
        if (pass == 5) {
            HaltRequest = true;
            xAtHalt = CountsOf('0')[0];
        }
    });
    const Strings ran = Ran();
    const auto halt = std::find(ran.begin(), ran.end(), "0H");
    ASSERT_NE(halt, ran.end());
    EXPECT_GT(std::count(halt, ran.end(), "0L0,0,-10"), 10) << "busy while the axes stop";
    EXPECT_GE(CountsOf('0')[0] - xAtHalt, 100) << "half the ramp's time at the block's speed";
    EXPECT_TRUE(MoveStopped);
    EXPECT_TRUE(IntrPending);
    EXPECT_FALSE(Halted);
    EXPECT_EQ(sim::IoOf(link.sim, '0').sr6 & 0x10, 0x10);
}

// The operator's override steps are served in the wait, each logged once.
TEST_F(MoveLoopTest, OperatorRequestsAreServedInTheWait) {
    struct Case {
        bool* flag;
        const char* line;
        Strings sent;
        long double feed, spindle;
    } cases[] = {
        {&SpindleUpRequest, "Flag:Spindle up Active", {}, 1, 1.1L},
        {&SpindleDownRequest, "Flag:Spindle dn Active", {}, 1, 0.9L},
        {&FeedUpRequest, "Flag:Feed up Active", {"0XM110"}, 1.1L, 1},
        {&FeedDownRequest, "Flag:Feed dn Active", {"0XM90"}, 0.9L, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ResetIp1();
        Glob.ZmenaPosuvu = 10;
        Glob.ZmenaOtacek = 10;
        ProgFeedWord = 10;
        Glob.IntrEnableMaskIp1 = 1;
        Glob.InputLevelMaskIp1 = 1;
        ASSERT_TRUE(InitInterruptMasksIp1());
        StartLongBlock();
        sim::PlanInputs(link.sim, '0', 1, 200);  // ends the wait
        bool* flag = c.flag;
        RunBlockPumping({1000000, 1, 0, 0}, [flag](int pass) {
            if (pass == 3) *flag = true;
        });
        EXPECT_FALSE(*c.flag);
        EXPECT_EQ(RanOf({"0XM"}), c.sent);
        int logged = 0;
        for (const std::string& line : Log.SysRing().InOrder()) logged += line.find(c.line) != std::string::npos;
        EXPECT_EQ(logged, 1);
        EXPECT_NEAR(static_cast<double>(FeedOverride), static_cast<double>(c.feed), 1e-9);
        EXPECT_NEAR(static_cast<double>(SpindleOverride), static_cast<double>(c.spindle), 1e-9);
        EXPECT_TRUE(MoveStopped);
    }
}

// Position, status and analog polls run only when their intervals are over.
TEST_F(MoveLoopTest, TimedPollsInTheWait) {
    struct Case {
        const char* name;
        int32_t positionInterval;
        uint8_t indexCom;
        int32_t statusInterval;
        int32_t analogInterval;
        bool position, status, analog;
    } cases[] = {
        {"none due", 1000000, 1, 1000000, 1000000, false, false, false},
        {"position", 20, 0, 20, 1000000, true, false, false},
        {"status only with IndexCom", 1000000, 0, 20, 1000000, false, false, false},
        {"status", 1000000, 1, 20, 1000000, false, true, false},
        {"analog override", 1000000, 0, 1000000, 20, false, false, true},
    };
    const TAioUnits savedAio = AioUnits;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        // The analog feed override reads 100 %.
        JobInProgress = true;
        FeedOverrideInput = {1, 1, 2, -999};
        for (int k = 0; k < LinTableSize; ++k) AioUnits[1][2].LinTab[k] = k / 5.0L;
        sim::SetAnalog(link.sim, '6', 2, 500);
        ASSERT_NO_FATAL_FAILURE(StartLongBlockEndedByInput());
        Glob.PositionInterval = c.positionInterval;
        Glob.IndexCom = c.indexCom;
        Glob.IndexComInterval = c.statusInterval;
        Glob.AIoTimer = c.analogInterval;
        DestSteps = {1000000, 1, 0, 0};
        SendMoveIp1('L');
        const Strings ran = Ran();
        const int busy = Count(ran, "0L0,1");
        EXPECT_GT(busy, 20);
        // 5 ms per busy pass: about one poll in four passes (a little more
        // as the real time of the exchanges counts too), never one every pass.
        for (auto [due, line] : {std::pair{c.position, "0P4"}, {c.status, "0@"}, {c.analog, "6I2"}}) {
            const int polls = Count(ran, line);
            if (!due) {
                EXPECT_EQ(polls, 0) << line;
                continue;
            }
            EXPECT_GE(polls, busy / 8) << line;
            EXPECT_LE(polls, busy / 2) << line;
        }
        JobInProgress = false;
        FeedOverrideInput = TOverrideInput{};
    }
    AioUnits = savedAio;
}

}  // namespace
}  // namespace tolvex
