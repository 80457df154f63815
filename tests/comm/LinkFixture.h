#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "comm/link/LanLink.h"
#include "comm/link/LinkState.h"
#include "machine/MachineFlags.h"
#include "SimLink.h"
#include "SleepRecorder.h"
#include "support/LogLines.h"

namespace tolvex::test {

// The main link open over TCP to the simulator, with short read time-outs
// (only reads that must fail wait them out, and only on the simulator's
// settled state) and sleeps that are recorded instead of spent. The main unit knows a few commands of the machine core:
// "V", "C", "B", "@" accept, "P" answers a position, "E" refuses with 5.
class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(link.OpenOver("tcp"));
        // The simulator slow to answer on a loaded machine times nothing out.
        clock.StandOn([this] { return link.server.Settled(); });
        LinkOpen = true;
        Glob.TimeoutCmd = Glob.TimeoutPosition = Glob.TimeoutExchange = Glob.TimeoutHalt = 200;
        Glob.ControllerId = "10000001";
        Log.SetComLogSize(2000);
        Log.ClearComLog();
        link.sim.Edit([](sim::UnitSim& s) {
            auto ok = [](sim::Unit&, const std::string&) { return sim::Reply::Ok(); };
            for (const char* key : {"V", "C", "B", "@"}) s.Main().On(key, ok);
            s.Main().On("P", [](sim::Unit&, const std::string&) { return sim::Reply::Ok("1200,-35,800,0"); });
            s.Main().On("E", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
        });
    }
    void TearDown() override {
        Halted = false;
        AutoRunActive = false;
        IntrPendingIp2 = false;
        IntrPendingIp3 = false;
        Log.ClearComLog();
    }

    static std::vector<std::string> ComLines() { return test::ComLines(); }
    static int CountComLines(const std::string& text) { return test::CountComLines(text); }

    SimLink link;
    SleepRecorder clock;
};

}  // namespace tolvex::test
