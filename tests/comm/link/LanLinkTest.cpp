/*
 * Runs the TCP link's open, write, timed read and close against a simulator, with faults injected
 * to provoke the failures. The tests that expect a connection call UseTcp before LanOpen, and a
 * fault is set before the write whose reply it affects.
 */
#include <gtest/gtest.h>

#include "base/Operator.h"
#include "comm/link/LanLink.h"
#include "support/ScriptedOperator.h"
#include "comm/SimLink.h"

namespace tolvex {
namespace {

using sim::Fault;

TEST(LanLink, OpenKeepsTheWindowAlive) {
    test::SimLink link;
    link.UseTcp();
    test::ScriptedOperator op;
    OperatorScope scope(op);
    ASSERT_TRUE(LanOpen(Glob.LanNameIP, Glob.LanPort));
    // Only a lower bound, since how often the wait loop runs depends on timing.
    EXPECT_GE(op.processCount, 1);
}

TEST(LanLink, ReadTimesOutWithTheTextReceivedSoFar) {
    test::SimLink link;
    link.UseTcp();
    ASSERT_TRUE(LanOpen(Glob.LanNameIP, Glob.LanPort));
    struct Case {
        Fault fault;
        bool ok;
        std::string text;
    };
    const Case cases[] = {
        {Fault{Fault::Pass}, true, "0,SIM 1.0"},
        {Fault{Fault::Drop}, false, ""},
        {Fault{Fault::Raw, 0, "0,5"}, true, "0,5"},
        {Fault{Fault::Garble}, true, "G,SIM 1.0"},
    };
    for (const Case& c : cases) {
        link.sim.Inject(c.fault);
        ASSERT_TRUE(LanWrite("!0?\r"));
        // The preset shows that a failed read also overwrites the text: the Drop case must end
        // with "", not "old".
        std::string text = "old";
        // Only a read that must fail waits its whole time-out.
        EXPECT_EQ(LanReadLine(c.ok ? 5000 : 200, text), c.ok);
        EXPECT_EQ(text, c.text);
    }
}

TEST(LanLink, ClosedConnectionMakesWritesFail) {
    test::SimLink link;
    link.UseTcp();
    ASSERT_TRUE(LanOpen(Glob.LanNameIP, Glob.LanPort));
    link.sim.Inject(Fault::Close);
    // This write still succeeds; the loss shows up only in the read that follows.
    ASSERT_TRUE(LanWrite("!0?\r"));
    std::string text;
    EXPECT_FALSE(LanReadLine(300, text));
    // Fails before LanClose is called, so the failed read must be enough to stop later writes.
    EXPECT_FALSE(LanWrite("!0?\r"));
    LanClose();
    EXPECT_FALSE(LanWrite("!0?\r"));
}

TEST(LanLink, NobodyListeningFailsTheOpen) {
    test::SimLink link;
    int port = 0;
    {
        sim::UnitSim units;
        sim::SimServer gone(units);
        // Port 0 lets the system pick a free port; leaving the block destroys the server, so
        // nothing listens there afterwards.
        port = gone.ListenTcp(0);
    }
    EXPECT_FALSE(LanOpen("127.0.0.1", port));
    EXPECT_FALSE(LanWrite("!0?\r"));
    EXPECT_FALSE(LanOpen("", port));
    EXPECT_FALSE(LanOpen("127.0.0.1", 0));
}

}  // namespace
}  // namespace tolvex
