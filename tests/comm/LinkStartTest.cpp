/*
 * Runs StartLink against a simulated main unit and against a port nobody serves, and checks that
 * the open flag, the controller identity and the system log agree with the outcome.
 */
#include <gtest/gtest.h>

#include "app/Log.h"
#include "comm/LinkStart.h"
#include "SimLink.h"

namespace tolvex {
namespace {

std::string SysLog() {
    std::string all;
    for (const auto& l : Log.SysRing().lines)
        if (!l.empty()) all += l + "\n";
    return all;
}

TEST(LinkStart, ConnectsAndTakesTheMainUnitsIdentification) {
    test::SimLink link;
    link.UseTcp();
    link.sim.SetIdentity("20240042");
    Log.SetSysLogSize(20);
    EXPECT_TRUE(StartLink());
    EXPECT_TRUE(LinkOpen);
    EXPECT_EQ(Glob.ControllerId, "20240042");
    EXPECT_EQ(Glob.ComErrReport, 1);
    EXPECT_EQ(link.sim.Received().back(), "!0Q");
    EXPECT_EQ(SysLog().find("Err:Init COM"), std::string::npos);
    Log.SetSysLogSize(0);
}

TEST(LinkStart, NoUnitLeavesTheLinkClosedAndTheIdentityUnset) {
    test::SimLink link;
    {
        // Listening on port 0 yields a free port number, and the server is gone at the end of this
        // scope, so StartLink finds nobody there.
        sim::UnitSim units;
        sim::SimServer gone(units);
        Glob.LanPort = gone.ListenTcp(0);
    }
    Glob.ComTransport = 3;
    Glob.LanNameIP = "127.0.0.1";
    Log.SetSysLogSize(20);
    EXPECT_FALSE(StartLink());
    EXPECT_FALSE(LinkOpen);
    EXPECT_EQ(Glob.ControllerId, "00000000");
    EXPECT_NE(SysLog().find("Err:Init COM"), std::string::npos);
    Log.SetSysLogSize(0);
}

}  // namespace
}  // namespace tolvex
