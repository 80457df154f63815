#include "comm/link/LinkGuard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/link/CommandExchange.h"
#include "comm/link/LinkState.h"
#include "comm/link/Packets.h"
#include "comm/link/SendCommand.h"
#include "comm/LinkFixture.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

std::vector<std::string> PacketOfFiveC() {
    std::vector<std::string> lines = {"!0*S"};
    for (int i = 1; i <= 5; ++i) lines.push_back("!0C" + std::to_string(i));
    lines.push_back("!0*E5");
    return lines;
}

// The position poll of a packet answered busy, as the machine core installs it.
void PollIp1() { SendCommandDirect("0P4"); }

// A job runs with packets on; the window's handlers run inside the sends'
// waits, and one of them (a timer, a key) tries to send on its own.
class LinkGuardTest : public test::LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        PacketsActive = true;
        AutoRunActive = true;
        Glob.PackLen = 10;
        link.dir.Write("Logs/.keep", "");
        InstallPositionPolls(PollIp1, nullptr, nullptr);
        link.sim.Edit([](sim::UnitSim& s) {
            s.Main().On("P4", [](sim::Unit&, const std::string&) { return sim::Reply::Ok("0,0,0,0"); });
        });
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(50);
        op.onProcessMessages = [this] {
            if (handlerSends-- > 0) handlerResults.push_back(SendCommand("0P"));
        };
    }
    void TearDown() override {
        InstallPositionPolls(nullptr, nullptr, nullptr);
        PacketsActive = false;
        AutoRunActive = false;
        PacketPos = 0;
        LinkTest::TearDown();
    }
    int Logged(const std::string& text) {
        int n = 0;
        for (const std::string& line : Log.SysRing().InOrder()) n += line.find(text) != std::string::npos;
        return n;
    }

    test::ScriptedOperator op;
    OperatorScope scope{op};
    int handlerSends = 1;
    std::vector<uint8_t> handlerResults;
};

// The packet is answered busy; its poll lets messages through and a handler
// sends "0P" there. The handler's send is refused, so the packet goes out
// again whole and nothing else reaches the unit in between.
TEST_F(LinkGuardTest, SendFromAHandlerInsideAPacketsWaitIsRefusedAndThePacketStaysWhole) {
    link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0*E"});
    for (int i = 1; i <= 5; ++i) ASSERT_EQ(SendCommand("0C" + std::to_string(i)), 0);
    EXPECT_EQ(SendCommand("0@"), 0);

    std::vector<std::string> wire = PacketOfFiveC();
    wire.push_back("!0P4");
    for (const std::string& line : PacketOfFiveC()) wire.push_back(line);
    wire.push_back("!0@");
    EXPECT_EQ(link.sim.Received(), wire);
    EXPECT_EQ(handlerResults, std::vector<uint8_t>{17});
    EXPECT_EQ(Logged("Err:Link busy, send refused (0P)"), 1);
    EXPECT_EQ(LinkSendDepth, 0);
    EXPECT_FALSE(Halted);
}

// Between sends the link is free: a handler's send then goes out as usual.
TEST_F(LinkGuardTest, SendBetweenSendsIsNotRefused) {
    PacketsActive = false;
    DelayWithMessages(0);
    EXPECT_EQ(handlerResults, std::vector<uint8_t>{0});
    EXPECT_EQ(link.sim.Received(), std::vector<std::string>{"!0P"});
    EXPECT_EQ(Logged("send refused"), 0);
}

TEST_F(LinkGuardTest, BusyWhileASendRunsOrAPacketIsGathered) {
    EXPECT_FALSE(LinkBusy());
    {
        LinkSendGuard outer("0C1");
        EXPECT_TRUE(LinkBusy());
        LinkSendGuard nested("0P4");  // a send of the send itself (its poll) is no refusal
        EXPECT_FALSE(nested.Refused());
        EXPECT_EQ(LinkSendDepth, 2);
    }
    EXPECT_FALSE(LinkBusy());
    EXPECT_EQ(SendCommand("0C1"), 0);  // opens a packet
    EXPECT_TRUE(LinkBusy());
}

}  // namespace
}  // namespace tolvex
