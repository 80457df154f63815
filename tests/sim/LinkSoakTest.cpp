#include "unitsim/LinkSoak.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "comm/link/LinkConnect.h"
#include "comm/link/LinkState.h"
#include "comm/SimLink.h"
#include "comm/SleepRecorder.h"

namespace tolvex::sim {
namespace {

// The program's main link to the simulated units over `transport`, with its
// waits for late answers and time-outs passing at once on its clock.
class SoakLink {
public:
    explicit SoakLink(const std::string& transport) {
        if (transport == "pty") link.UsePty();
        else link.UseTcp();
        link.PassIdleWaits(clock);
        LinkOpen = true;
        LinkOpen = ComConnect();
    }
    // The link's failure reports that a soak set go with its link.
    ~SoakLink() { ComErrReport = LogComErrors = 0; }

    test::SimLink link;
    test::SleepRecorder clock{[this] { return link.server.Settled(); }};
};

// `byLine`: the program's log compares with the unit's line by line, which
// a packet's lines, logged as one, do not.
void ExpectClean(const SoakResult& r, bool byLine = true) {
    EXPECT_EQ(r.twice, 0);
    EXPECT_EQ(r.skipped, 0);
    EXPECT_TRUE(r.exact);
    EXPECT_EQ(r.ghosts, 0);
    if (!byLine) return;
    EXPECT_EQ(r.logged, r.injected);
    EXPECT_EQ(r.misread, 0);
    EXPECT_TRUE(r.Passed());
}

// Three blocks over `transport` with only `faults` injected: each is met
// and logged, and nothing runs twice, is skipped or misread.
void ExpectCleanWith(const std::string& transport, std::vector<Fault> faults) {
    SoakLink soak(transport);
    ASSERT_TRUE(LinkOpen);
    SoakPlan plan;
    plan.blocks = 3;
    plan.percent = 0;
    plan.faults = std::move(faults);
    const int planned = static_cast<int>(plan.faults.size());
    const SoakResult r = RunLinkSoak(soak.link.sim, plan);
    SCOPED_TRACE(r.Line() + "\n" + r.Details());
    for (const std::string& finding : r.findings) ADD_FAILURE() << finding;
    EXPECT_EQ(r.injected, planned);
    ExpectClean(r);
}

struct SoakCase {
    const char* name;
    const char* transport;
    int blocks;
    double percent;  // per fault kind
    uint32_t seed;
    int packLen;  // 0: no packets
};

// Move blocks through the program's move loop with a share of the answers
// each lost, garbled, given a wrong checksum, delayed past the time-out and
// answered busy. At 5 % (a quarter of the answers faulty) late answers meet
// late query answers, retrievals fail and blocks are given up and resumed;
// in packets the packets' closing answers meet the faults. Every block runs
// exactly once, the unit ends where the program believes it is, and (without
// packets) the program's log shows every fault it met.
const SoakCase kSoaks[] = {
    {"OnePercentTcp", "tcp", 1000, 1, 17, 0},
    {"FivePercentTcp", "tcp", 200, 5, 5, 0},
    {"FivePercentPty", "pty", 200, 5, 5, 0},
    {"OnePercentInPacketsTcp", "tcp", 1000, 1, 17, 8},
};

class LinkSoakRun : public ::testing::TestWithParam<SoakCase> {};

TEST_P(LinkSoakRun, EveryBlockRunsOnceThroughAFaultyLink) {
    const SoakCase& c = GetParam();
    SoakLink soak(c.transport);
    ASSERT_TRUE(LinkOpen);
    SoakPlan plan;
    plan.blocks = c.blocks;
    plan.percent = c.percent;
    plan.seed = c.seed;
    plan.packLen = c.packLen;
    const SoakResult r = RunLinkSoak(soak.link.sim, plan);
    SCOPED_TRACE(r.Line() + "\n" + r.Details());
    for (Fault::Kind kind : {Fault::Drop, Fault::Garble, Fault::WrongChecksum, Fault::Delay, Fault::Busy})
        EXPECT_GT(r.injectedByKind.count(kind) ? r.injectedByKind.at(kind) : 0, 0) << "fault kind " << kind;
    ExpectClean(r, c.packLen == 0);
}

INSTANTIATE_TEST_SUITE_P(Soaks, LinkSoakRun, ::testing::ValuesIn(kSoaks),
                         [](const ::testing::TestParamInfo<SoakCase>& info) { return info.param.name; });

// Half the answers faulty, a tenth of them for each fault kind: blocks are
// given up, and the unit, asked where it stands, is often not to be had.
// The run may stop, with its cause; but no block runs twice, none the
// program took is skipped, and the unit stands where the program believes
// or, stopped, at the end of the block in doubt.
TEST(LinkSoak, NothingRunsTwiceNorOffThePathAtTenPercent) {
    for (const char* transport : {"tcp", "pty"}) {
        SCOPED_TRACE(transport);
        SoakLink soak(transport);
        ASSERT_TRUE(LinkOpen);
        SoakPlan plan;
        plan.blocks = 400;
        plan.percent = 10;
        plan.seed = 5;
        const SoakResult r = RunLinkSoak(soak.link.sim, plan);
        SCOPED_TRACE(r.Line() + "\n" + r.Details());
        EXPECT_EQ(r.twice, 0);
        EXPECT_EQ(r.skipped, 0);
        EXPECT_EQ(r.offPath, 0);
        EXPECT_TRUE(r.exact || r.stopped);
        if (r.stopped) { EXPECT_NE(r.cause, "no link failure"); }
        EXPECT_TRUE(r.Passed());
        // A fault the program did not log shows with the exchanges around it.
        if (!r.Passed())
            for (const std::string& finding : r.findings) ADD_FAILURE() << finding;
    }
}

Fault At(Fault::Kind kind, const std::string& match, int ms = 0) {
    Fault f;
    f.kind = kind;
    f.match = match;
    f.ms = ms;
    return f;
}

// The first block's answer is lost; of the two repeat queries that find it
// run, the first answers late, during the second, whose own answer is late
// too and holds back the busy answer of the position read after the block
// past the read's time-out. The program logs the time-out; the busy answer,
// when it comes, is dropped by the read's repeat query (`queryLateMs` 800)
// or, held back past that query's time-out too, read by the position read
// sent again (1450), which still owes it: in doubt, that read asks the unit.
// A fault logged like any other, and never taken for the later read's answer.
TEST(LinkSoak, BusyAnswerHeldBackPastItsTimeOutIsLogged) {
    for (int queryLateMs : {800, 1450})
        for (const char* transport : {"tcp", "pty"}) {
            SCOPED_TRACE(std::string(transport) + " " + std::to_string(queryLateMs));
            ExpectCleanWith(transport, {At(Fault::Drop, "0L"), At(Fault::Delay, "0>", 700),
                                        At(Fault::Delay, "0>", queryLateMs), At(Fault::Busy, "0P")});
        }
}

// The first block's answer leaves in two pieces, the first only its status
// digit; the rest is held up on its way (a segment sent again, a unit's
// interrupted sending) until the block has been given up, its four repeat
// queries unanswered, and the program reads the position (at about 2.8 s on
// the units' clock, its answer due by 3.1 s). The status digit, dropped
// unfinished when the first query was written, is no whole answer: its rest
// must not be read as the position's answer.
TEST(LinkSoak, RestOfASplitAnswerIsNotTakenForALaterLinesAnswer) {
    for (const char* transport : {"tcp", "pty"}) {
        SCOPED_TRACE(transport);
        Fault split = At(Fault::Split, "0L", 2950);
        split.at = 1;
        ExpectCleanWith(transport, {split});
    }
}

// The first block's answer comes so late that the block is given up, its
// four repeat queries unanswered, and the position read after it takes it
// instead of its own. The program, which still owes that answer, does not
// take it for the position: it asks the unit's repeat query, whose answer
// may be one of the block's queries', come late, and asks again until the
// unit tells. An exchange in doubt that read an earlier line's late answer
// and asked the unit is no misreading.
TEST(LinkSoak, LateAnswerReadInDoubtIsNoMisreading) {
    for (const char* transport : {"tcp", "pty"}) {
        SCOPED_TRACE(transport);
        ExpectCleanWith(transport, {At(Fault::Delay, "0L", 2950)});
    }
}

}  // namespace
}  // namespace tolvex::sim
