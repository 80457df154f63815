#include "machine/moves/PositionReadback.h"

#include <algorithm>

#include "machine/MachineLink.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/Packets.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "machine/MonitorHooks.h"
#include "machine/Positions.h"
#include "machine/SettleTime.h"
#include "base/runstate/AxisARun.h"

namespace tolvex::test {
namespace {

using Counts = sim::InterpolatorState::Counts;
using Steps = std::array<int64_t, 4>;

TEST(ParsePositionAnswer, Fields) {
    struct Case {
        const char* text;
        bool slaved;
        bool ok;
        Steps steps;
    };
    const Case cases[] = {
        {"12,-5,30,0", false, true, {12, -5, 30, 0}},
        {"12,-5,30,77", true, true, {12, -5, 30, 0}},
        {"12,-5,30,junk", true, true, {12, -5, 30, 0}},   // A is not read at all
        {"+1,2,3,-9223372036854775808", false, true, {1, 2, 3, INT64_MIN}},
        {"12,-5,30,junk", false, false, {}},
        {"12,-5,30", false, false, {}},
        {"12,-5,30", true, false, {}},          // Z needs its comma too
        {"12, -5,30,0", false, false, {}},      // no blanks
        {"12,,30,0", false, false, {}},
        {"12,-5,30,0,4", false, false, {}},     // A is the whole rest
        {"9223372036854775808,0,0,0", false, false, {}},
        {"", false, false, {}},
    };
    for (const Case& c : cases) {
        AxisSteps4 s{7, 7, 7, 7};
        EXPECT_EQ(ParsePositionAnswer(c.text, c.slaved, s), c.ok) << c.text;
        if (c.ok) EXPECT_EQ(Arr(s), c.steps) << c.text;
        else EXPECT_EQ(Arr(s), (Steps{7, 7, 7, 7})) << c.text;
    }
}

class PositionReadbackTest : public MachineLinkTest {};

TEST_F(PositionReadbackTest, StandingStillCostsTwoReadsAndNegatesZ) {
    struct Case {
        const char* name;
        Counts counts;
        uint8_t slaved;
        Steps expected;
        int reads;
    };
    const Case cases[] = {
        {"standing still", {12, -5, 30, 0}, 0, {12, -5, -30, 0}, 2},
        {"all zeros taken at once", {0, 0, 0, 0}, 0, {0, 0, 0, 0}, 1},
        {"A of the answer", {12, -5, 30, 77}, 0, {12, -5, -30, 77}, 2},
        {"A ignored while slaved", {12, -5, 30, 77}, 1, {12, -5, -30, 0}, 2},
    };
    for (const Case& c : cases) {
        link.sim.ClearLog();
        sim::SetCounts(link.sim, '0', c.counts);
        AxisARun.Slaved = c.slaved;
        ReadPositionIp1();
        EXPECT_FALSE(Halted) << c.name;
        EXPECT_EQ(Arr(LastReadSteps), c.expected) << c.name;
        EXPECT_EQ(Sent("!0P4"), c.reads) << c.name;
    }
    // 12 / 100, -5 / 100, -30 / 200 mm.
    EXPECT_EQ(CurPosMm.X, 12.0L / 100);
    EXPECT_EQ(CurPosMm.Z, -30.0L / 200);
    EXPECT_EQ(ShownOn(Display::Position).back(), "0.120;-0.050;-0.150;0.000");
}

TEST_F(PositionReadbackTest, AnswersThatDisagreeAreReadAgain) {
    // The axes still move between the first two answers: 5s, then 9s twice.
    sim::QueueMotion(link.sim, '0', {5, 5, 5, 5});
    sim::QueueMotion(link.sim, '0', {9, 9, 9, 9});
    ReadPositionIp1();
    EXPECT_FALSE(Halted);
    EXPECT_EQ(Arr(LastReadSteps), (Steps{9, 9, -9, 9}));
    EXPECT_EQ(Sent("!0P4"), 3);
    EXPECT_TRUE(clock.sleeps.empty() || clock.Count(40) == 0);   // changes are no failures
}

// Axes that still move are no failure, however many answers that takes;
// axes that never come to rest end the read only after a machine's
// deceleration and 10 s more.
TEST_F(PositionReadbackTest, AnswersThatChangeAreReadUntilTheMachineMustHaveStopped) {
    Glob.AxisMaxSpeedIp1 = {100, 100, 50, 360};
    Glob.Akcelerace[0] = 200;
    Glob.AkceleraceG0[0] = 400;
    Glob.Akcelerace[1] = Glob.Akcelerace[2] = Glob.AkceleraceG0[1] = Glob.AkceleraceG0[2] = 0;
    ASSERT_EQ(SettleBoundMs(), 10000u + 1800u);  // 360 / 200 s to decelerate
    struct Case {
        const char* name;
        int64_t restsAfter;  // answers until the axes stand still; 0: never
        bool halted;
    } cases[] = {{"coasting for 50 answers", 50, false}, {"never at rest", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.sim.Edit([rest = c.restsAfter](sim::UnitSim& s) {
            s.Main().On("P4", [rest, n = int64_t{0}](sim::Unit&, const std::string&) mutable {
                ++n;
                return sim::Reply::Ok(std::to_string(rest > 0 ? std::min(n, rest) : n) + ",0,0,0");
            });
        });
        link.sim.ClearLog();
        op.ClearShown();
        LastReadSteps = {1, 2, 3, 4};
        const uint64_t start = GetTickCount64ms();
        ReadPositionIp1();
        EXPECT_EQ(Halted, c.halted);
        if (c.halted) {
            EXPECT_GE(GetTickCount64ms() - start, SettleBoundMs());
            EXPECT_EQ(Arr(LastReadSteps), (Steps{1, 2, 3, 4}));
            EXPECT_TRUE(ShownOn(Display::Position).empty());
        } else {
            EXPECT_EQ(Sent("!0P4"), 51);
            EXPECT_EQ(Arr(LastReadSteps), (Steps{50, 0, 0, 0}));
        }
        EXPECT_EQ(clock.Count(Glob.ErrorSleep), 0) << "changes are no failures";
    }
}

TEST_F(PositionReadbackTest, UnreadableAnswersAreRetriedThenGiveUp) {
    // A garbled answer once: retried after ErrorSleep, then read normally.
    link.sim.Inject(sim::Fault{sim::Fault::Raw, 0, "0,12,x,30,0", "0P4"});
    sim::SetCounts(link.sim, '0', {12, -5, 30, 0});
    ReadPositionIp1();
    EXPECT_FALSE(Halted);
    EXPECT_EQ(Arr(LastReadSteps), (Steps{12, -5, -30, 0}));
    EXPECT_EQ(clock.Count(40), 1);

    // Always unreadable: ErrorMaxAtempts + 1 reads, records unchanged.
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("P4", [](sim::Unit&, const std::string&) { return sim::Reply::Ok("1,2"); });
    });
    link.sim.ClearLog();
    ReadPositionIp1();
    EXPECT_TRUE(Halted);
    EXPECT_EQ(Sent("!0P4"), 3);
    EXPECT_EQ(Arr(LastReadSteps), (Steps{12, -5, -30, 0}));
}

TEST_F(PositionReadbackTest, SilentUnitEndsEveryRead) {
    Glob.TimeoutPosition = Glob.TimeoutCmd = 30;
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("P4", [](sim::Unit&, const std::string&) { return sim::Reply::None(); });
    });
    LastReadSteps = {1, 2, 3, 4};
    AxisSteps4 probe{5, 6, 7, 8};
    const std::vector<void (*)()> reads = {ReadPositionIp1, PollPositionIp1};
    for (auto read : reads) {
        read();
        EXPECT_TRUE(Halted);
    }
    ReadPositionAtAddress('0', probe);
    EXPECT_TRUE(Halted);
    EXPECT_EQ(Arr(LastReadSteps), (Steps{1, 2, 3, 4}));
    EXPECT_EQ(Arr(probe), (Steps{5, 6, 7, 8}));
    EXPECT_TRUE(ShownOn(Display::Position).empty());
}

TEST_F(PositionReadbackTest, HandWheelModeReadsNothing) {
    UiMode = 3;
    sim::SetCounts(link.sim, '0', {12, -5, 30, 0});
    AxisSteps4 probe{5, 6, 7, 8};
    ReadPositionIp1();
    PollPositionIp1();
    PollPositionIp2();
    ReadPositionAtAddress('0', probe);
    EXPECT_EQ(Sent("!0P4") + Sent("!1P4"), 0);
    EXPECT_EQ(Arr(LastReadSteps), (Steps{0, 0, 0, 0}));
    EXPECT_EQ(Arr(probe), (Steps{5, 6, 7, 8}));
}

TEST_F(PositionReadbackTest, PollTakesTheFirstAnswer) {
    sim::QueueMotion(link.sim, '0', {5, 5, 5, 5});
    sim::QueueMotion(link.sim, '0', {9, 9, 9, 9});
    PollPositionIp1();
    EXPECT_FALSE(Halted);
    EXPECT_EQ(Arr(LastReadSteps), (Steps{5, 5, -5, 5}));
    EXPECT_EQ(Sent("!0P4"), 1);
    EXPECT_EQ(ShownOn(Display::Position).size(), 1u);

    // An answer without its commas is asked again at once, without a pause.
    link.sim.ClearLog();
    link.sim.Inject(sim::Fault{sim::Fault::Raw, 0, "0,77", "0P4"});
    PollPositionIp1();
    EXPECT_FALSE(Halted);
    EXPECT_EQ(Sent("!0P4"), 2);
    EXPECT_EQ(Arr(LastReadSteps), (Steps{9, 9, -9, 9}));
    EXPECT_EQ(clock.Count(40), 0);

    AxisSteps4 probe;
    ReadPositionAtAddress('0', probe);
    EXPECT_EQ(Arr(probe), (Steps{9, 9, -9, 9}));
}

TEST_F(PositionReadbackTest, AuxiliaryInterpolatorsKeepTheirZ) {
    sim::SetCounts(link.sim, '1', {100, 200, 300, -400});
    sim::SetCounts(link.sim, '2', {40, 80, -120, 4});
    ReadPositionIp2();
    ReadPositionIp3();
    EXPECT_EQ(Arr(LastReadStepsIp2), (Steps{100, 200, 300, -400}));
    EXPECT_EQ(Arr(LastReadStepsIp3), (Steps{40, 80, -120, 4}));
    EXPECT_EQ(PosIp2Mm.Z, 6);
    EXPECT_EQ(PosIp3Mm.Z, -3);
    EXPECT_EQ(Sent("!1P4"), 2);
    EXPECT_TRUE(op.shown.empty());
    EXPECT_TRUE(op.displayed.empty());

    // The polls show their positions only in the service dialog.
    PollPositionIp2();
    EXPECT_TRUE(ShownOn(Display::PositionIp2).empty());
    UiMode = 24;
    PollPositionIp2();
    PollPositionIp3();
    EXPECT_EQ(ShownOn(Display::PositionIp2), (std::vector<std::string>{"2.000;4.000;6.000;-8.000"}));
    EXPECT_EQ(ShownOn(Display::PositionIp3), (std::vector<std::string>{"1.000;2.000;-3.000;0.100"}));
}

TEST_F(PositionReadbackTest, MonitorsAndIndependentZ) {
    int samples = 0;
    InstallMonitorHooks({[&] { ++samples; }, [](AxisPos4& p) {
                             p = {1, 2, 3, 4};
                             return true;
                         }});
    Glob.Vmon.Use = 1;
    VmonActive = true;
    PmonActive = true;
    Glob.IndepZUse = 1;
    Glob.IndepZPosAdr = '4';
    Glob.IndepZKrNaMm = 400;
    sim::SetCounts(link.sim, '4', {0, 0, -800, 0});
    ReadPositionIp1();
    EXPECT_EQ(samples, 1);
    EXPECT_EQ(IndepZPosMm, -2);
    EXPECT_EQ(Sent("!4P"), 1);
    // The scales' position, with the independent unit's Z.
    EXPECT_EQ(ShownOn(Display::Position).back(), "1.000;2.000;-2.000;4.000");

    // The poll leaves the independent unit alone.
    PollPositionIp1();
    EXPECT_EQ(samples, 2);
    EXPECT_EQ(Sent("!4P"), 1);

    InstallMonitorHooks({});
    VmonActive = PmonActive = false;
}

TEST_F(PositionReadbackTest, IndependentZUnreadableLeavesItsPosition) {
    Glob.IndepZPosAdr = '4';
    Glob.IndepZKrNaMm = 400;
    IndepZPosMm = 1.5L;
    link.sim.Edit([](sim::UnitSim& s) {
        s.FindUnit('4')->On("P", [](sim::Unit&, const std::string&) { return sim::Reply::Ok("x,0"); });
    });
    ReadPositionIndepZ();
    EXPECT_TRUE(Halted);
    EXPECT_EQ(IndepZPosMm, 1.5L);
    EXPECT_EQ(Sent("!4P"), 3);   // ErrorMaxAtempts + 1

    Glob.IndepZPosAdr = 'N';
    link.sim.ClearLog();
    ReadPositionIndepZ();
    EXPECT_TRUE(link.sim.Received().empty());
}

TEST_F(PositionReadbackTest, PacketSendsPollThroughTheMachineReads) {
    sim::SetCounts(link.sim, '1', {1, 2, 3, 4});
    InstallMachinePositionPolls();
    PollPositionOf(2);
    InstallPositionPolls(nullptr, nullptr, nullptr);
    EXPECT_EQ(Sent("!1P4"), 1);
    EXPECT_EQ(Arr(LastReadStepsIp2), (Steps{1, 2, 3, 4}));
}

TEST_F(PositionReadbackTest, StatusQuery) {
    link.sim.Edit([](sim::UnitSim& s) { s.Main().ip.status = 0x3C; });
    EXPECT_TRUE(ReadStatusIp1());
    EXPECT_EQ(StatusIp1, 0x3C);
    // A busy unit has not refused: it is asked again until it answers.
    link.sim.Edit([](sim::UnitSim& s) { s.Main().ip.status = 0x2A; });
    for (int i = 0; i < 3; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0@"});
    EXPECT_TRUE(ReadStatusIp1());
    EXPECT_FALSE(Halted);
    EXPECT_EQ(StatusIp1, 0x2A);
    EXPECT_EQ(link.sim.Injected().size(), 3u);
    // A refused "@" halts and keeps the byte.
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("@", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
    });
    EXPECT_FALSE(ReadStatusIp1());
    EXPECT_TRUE(Halted);
    EXPECT_EQ(StatusIp1, 0x2A);
    // An answer that is no hexadecimal number is accepted but not taken.
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("@", [](sim::Unit&, const std::string&) { return sim::Reply::Ok("1G"); });
    });
    EXPECT_TRUE(ReadStatusIp1());
    EXPECT_EQ(StatusIp1, 0x2A);
}

// The operator's halt, not the link, ends the wait for a busy unit's
// status: no link failure is recorded for it to be told, and the request
// stays for the loop that serves it.
TEST_F(PositionReadbackTest, HaltEndsTheStatusWaitWithoutALinkCause) {
    for (int i = 0; i < 2; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0@"});
    LinkFailure = TLinkFailure{};
    HaltRequest = true;
    EXPECT_FALSE(ReadStatusIp1());
    EXPECT_FALSE(LinkFailure.failed) << LinkFailureText();
    EXPECT_TRUE(HaltRequest);
    EXPECT_FALSE(Halted);
    HaltRequest = false;
    link.sim.ClearFaults();
}

// The operator's halt comes while the unit answers busy: the reads keep
// their rounds (a unit that answers within them is read), and one given up
// on the busy unit is no link failure: the request stays for the one that
// serves it and the records are left as they were. The careful reads owe
// a position and tell that none was read; the polls leave it to the loop
// that polled.
TEST_F(PositionReadbackTest, HaltWhileBusyEndsTheReadsWithoutALinkCause) {
    struct Case {
        const char* name;
        void (*read)();
        const char* command;
        AxisSteps4* record;
        int busy;  // busy answers before the unit answers
        bool halted;
        Steps expected;
    };
    const Steps before{1, 2, 3, 4};
    const Case cases[] = {
        {"read, busy throughout", ReadPositionIp1, "0P4", &LastReadSteps, 10, true, before},
        {"poll, busy throughout", PollPositionIp1, "0P4", &LastReadSteps, 10, false, before},
        {"Ip2 read, busy throughout", ReadPositionIp2, "1P4", &LastReadStepsIp2, 10, true, before},
        {"Ip3 poll, busy throughout", PollPositionIp3, "2P4", &LastReadStepsIp3, 10, false, before},
        {"read, busy once", ReadPositionIp1, "0P4", &LastReadSteps, 1, false, {12, -5, -30, 0}},
        {"poll, busy once", PollPositionIp1, "0P4", &LastReadSteps, 1, false, {12, -5, -30, 0}},
    };
    for (const char unit : {'0', '1', '2'}) sim::SetCounts(link.sim, unit, {12, -5, 30, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.sim.ClearLog();
        link.sim.ClearFaults();
        for (int i = 0; i < c.busy; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, c.command});
        *c.record = {1, 2, 3, 4};
        LinkFailure = TLinkFailure{};
        HaltRequest = true;
        c.read();
        EXPECT_FALSE(LinkFailure.failed) << LinkFailureText();
        EXPECT_EQ(Halted, c.halted);
        EXPECT_TRUE(HaltRequest);
        EXPECT_EQ(Arr(*c.record), c.expected);
        const int asked = Sent(std::string("!") + c.command);
        if (c.expected == before) EXPECT_EQ(asked, Glob.ErrorMaxAtempts + 1);
        else EXPECT_EQ(asked, c.busy + (c.read == ReadPositionIp1 ? 2 : 1));
    }
    HaltRequest = false;
    link.sim.ClearFaults();
}

}  // namespace
}  // namespace tolvex::test
