#include "unitsim/LinkSoak.h"

#include <gtest/gtest.h>

#include "comm/link/LinkState.h"
#include "comm/SimLink.h"
#include "comm/SleepRecorder.h"
#include "comm/link/Transports.h"

namespace tolvex::sim {
namespace {

// A thousand move blocks through the program's move loop over TCP, with 1 %
// of the answers each lost, garbled, given a wrong checksum, delayed past the
// time-out and answered busy: every block runs exactly once, the unit ends
// where the program believes it is, and the program's log shows every fault.
TEST(LinkSoak, EveryBlockRunsOnceThroughAFaultyLink) {
    test::SimLink link;
    link.UseTcp();
    test::SleepRecorder clock{[&link] { return link.server.Settled(); }};
    LinkOpen = true;
    LinkOpen = ComConnect();
    ASSERT_TRUE(LinkOpen);

    SoakPlan plan;
    plan.blocks = 1000;
    plan.seed = 17;
    const SoakResult r = RunLinkSoak(link.sim, plan);
    SCOPED_TRACE(r.Line() + "\n" + r.Details());
    for (Fault::Kind kind : {Fault::Drop, Fault::Garble, Fault::WrongChecksum, Fault::Delay, Fault::Busy})
        EXPECT_GT(r.injectedByKind.count(kind) ? r.injectedByKind.at(kind) : 0, 0) << "fault kind " << kind;
    EXPECT_EQ(r.twice, 0);
    EXPECT_EQ(r.skipped, 0);
    EXPECT_TRUE(r.exact);
    EXPECT_EQ(r.logged, r.injected);
    EXPECT_EQ(r.ghosts, 0);
    EXPECT_EQ(r.misread, 0);
}

// A short run at 5 % per fault kind (a quarter of the answers faulty): late
// answers meet late query answers, retrievals fail and blocks are given up
// and resumed. Every block runs exactly once, the unit ends where the
// program believes it is, and every fault is in the program's log.
TEST(LinkSoak, EveryBlockRunsOnceThroughAHarshLink) {
    test::SimLink link;
    link.UseTcp();
    test::SleepRecorder clock{[&link] { return link.server.Settled(); }};
    LinkOpen = true;
    LinkOpen = ComConnect();
    ASSERT_TRUE(LinkOpen);

    SoakPlan plan;
    plan.blocks = 200;
    plan.percent = 5;
    plan.seed = 5;
    const SoakResult r = RunLinkSoak(link.sim, plan);
    SCOPED_TRACE(r.Line() + "\n" + r.Details());
    EXPECT_GT(r.injected, 20);
    EXPECT_EQ(r.twice, 0);
    EXPECT_EQ(r.skipped, 0);
    EXPECT_TRUE(r.exact);
    EXPECT_EQ(r.logged, r.injected);
    EXPECT_EQ(r.misread, 0);
    EXPECT_TRUE(r.Passed());
}

// The same through the program's packets: the blocks go as continuous
// blocks, eight to a packet, whose closing answers meet the faults. Every
// block runs exactly once and the unit ends where the program believes it is.
TEST(LinkSoak, EveryBlockRunsOnceInPacketsThroughAFaultyLink) {
    test::SimLink link;
    link.UseTcp();
    test::SleepRecorder clock{[&link] { return link.server.Settled(); }};
    LinkOpen = true;
    LinkOpen = ComConnect();
    ASSERT_TRUE(LinkOpen);

    SoakPlan plan;
    plan.blocks = 1000;
    plan.seed = 17;
    plan.packLen = 8;
    const SoakResult r = RunLinkSoak(link.sim, plan);
    SCOPED_TRACE(r.Line() + "\n" + r.Details());
    EXPECT_GT(r.injected, 0);
    EXPECT_EQ(r.twice, 0);
    EXPECT_EQ(r.skipped, 0);
    EXPECT_TRUE(r.exact);
    EXPECT_EQ(r.ghosts, 0);
}

}  // namespace
}  // namespace tolvex::sim
