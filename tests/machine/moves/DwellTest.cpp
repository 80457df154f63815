#include "machine/moves/Dwell.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/DelphiDate.h"
#include "comm/link/LinkFailure.h"
#include "machine/InterruptCause.h"
#include "platform/WallClock.h"
#include "machine/IoLink.h"
#include "support/ScriptedOperator.h"
#include "stats/StateLine.h"

namespace tolvex {
namespace {

class DwellTest : public test::IoLinkTest {
protected:
    void SetUp() override {
        IoLinkTest::SetUp();
        Glob.IntrEnableMaskIp1 = 0x0004;  // input 2 may end a dwell ...
        Glob.InputLevelMaskIp1 = 0x0000;  // ... when it is low
        sim::SetInputs(link.sim, '0', 0xFFFF);
        DwellRunning = false;
        LinkFailure = {};
        Log.SysRing().Clear();
    }
    void TearDown() override {
        DwellRunning = false;
        LinkFailure = {};
        IoLinkTest::TearDown();
    }
    int InputReads() {
        auto ran = Ran();
        return static_cast<int>(std::count(ran.begin(), ran.end(), "0I1"));
    }
    bool Logged(const std::string& text) {
        for (const std::string& line : Log.SysRing().InOrder())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(DwellTest, ZeroIsDoneAtOnce) {
    EXPECT_TRUE(Dwell(0, true));
    EXPECT_FALSE(DwellRunning);
    EXPECT_TRUE(Log.SysRing().InOrder().empty());
    EXPECT_TRUE(Ran().empty());
}

TEST_F(DwellTest, FullTimeRunsOutWithCountdown) {
    EXPECT_TRUE(Dwell(1500, true));
    EXPECT_FALSE(DwellRunning);
    EXPECT_TRUE(Logged("Sys:Dwell (1.5 S)"));
    EXPECT_FALSE(Logged("Usr:Dwell interupt"));
    ASSERT_FALSE(op.shown.empty());
    EXPECT_EQ(op.shown.front().target, "LabMachineState");
    EXPECT_EQ(op.shown.front().text, "[Prodleva=1.50s]");
    EXPECT_EQ(op.shown.back().text, "");  // the tag is removed
    EXPECT_EQ(StateLine.DwellTagSeconds, -1);
    EXPECT_GT(op.shown.size(), 10u);      // refreshed every 100 ms
    EXPECT_GT(op.processCount, 0);
    EXPECT_GT(InputReads(), 1);
}

// Input 2 going to its active level ends the dwell on the next reading.
TEST_F(DwellTest, EnabledInputAtActiveLevelEndsIt) {
    sim::SetInputs(link.sim, '0', 0xFFFB);
    EXPECT_FALSE(Dwell(60000, true));
    EXPECT_TRUE(DwellRunning);
    EXPECT_EQ(InputReads(), 1);
    EXPECT_TRUE(Logged("Usr:Dwell interupt"));
}

// An input that is not enabled, or is at its inactive level, does not end it.
TEST_F(DwellTest, OtherInputsDoNotEndIt) {
    sim::SetInputs(link.sim, '0', 0x0004);  // all low but input 2
    EXPECT_TRUE(Dwell(200, true));
}

// A failed read is no input word: its 0 would put the active-low input 2 at
// its level, and the dwell can no longer watch its inputs. The first failed
// read ends it with Halted for the caller: no read and no failure report per
// pass, and no full time reported as done.
TEST_F(DwellTest, AFailedInputReadEndsIt) {
    Glob.ErrorMaxAtempts = 0;
    struct Case {
        const char* name;
        sim::Reply reply;
    } cases[] = {{"unreadable", sim::Reply::Ok("ZZ")}, {"no answer", sim::Reply::None()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.sim.Edit([&](sim::UnitSim& s) { s.Main().On("I1", [r = c.reply](sim::Unit&, const std::string&) { return r; }); });
        link.sim.ClearLog();
        Log.SysRing().Clear();
        op.shown.clear();
        EXPECT_FALSE(Dwell(60000, true));
        EXPECT_TRUE(Halted);
        const auto received = link.sim.Received();
        EXPECT_EQ(std::count(received.begin(), received.end(), "!0I1"), 1) << "read again after it failed";
        EXPECT_FALSE(DwellRunning) << "taken for an interrupted dwell";
        EXPECT_FALSE(Logged("Usr:Dwell interupt"));
        EXPECT_EQ(op.shown.back().text, "") << "the countdown stays";
        Halted = false;
    }
}

// A busy answer means the unit took nothing: the read is asked again, and
// the dwell runs its whole time, whichever byte of the word met it.
TEST_F(DwellTest, ABusyInputReadIsAskedAgain) {
    for (const char* command : {"0I1", "0I2"}) {
        SCOPED_TRACE(command);
        link.sim.ClearLog();
        link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, command});
        EXPECT_TRUE(Dwell(300, true));
        EXPECT_FALSE(Halted);
        EXPECT_FALSE(LinkFailure.failed);
        EXPECT_FALSE(DwellRunning);
        EXPECT_FALSE(Logged("Usr:Dwell interupt"));
        const auto received = link.sim.Received();
        EXPECT_GE(std::count(received.begin(), received.end(), std::string("!") + command), 2);
    }
}

// A unit that answers busy past the busy rule's bound ends the dwell as a
// failed read, with the cause named for the caller that tells it.
TEST_F(DwellTest, AUnitKeptBusyEndsItWithItsCause) {
    for (int i = 0; i < 20000; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0I1"});
    EXPECT_FALSE(Dwell(60000, true));
    link.sim.ClearFaults();
    EXPECT_TRUE(Halted);
    EXPECT_FALSE(DwellRunning);
    EXPECT_TRUE(LinkFailure.failed);
    EXPECT_EQ(LinkFailure.command, "0I1");
    EXPECT_NE(LinkFailureText().find("Jednotka stále odpovídá obsazeno."), std::string::npos) << LinkFailureText();
    Halted = false;
}

// The operator's halt while the unit answers busy ends the dwell as a halt,
// not as a failed read.
TEST_F(DwellTest, AHaltWhileTheUnitIsBusyIsAHalt) {
    for (int i = 0; i < 20000; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0I1"});
    int passes = 0;
    op.onProcessMessages = [&passes] {
        if (++passes == 3) HaltRequest = true;
    };
    EXPECT_FALSE(Dwell(60000, true));
    op.onProcessMessages = nullptr;
    link.sim.ClearFaults();
    EXPECT_FALSE(Halted);
    EXPECT_FALSE(LinkFailure.failed);
    EXPECT_TRUE(DwellRunning);
    EXPECT_TRUE(Logged("Usr:Dwell interupt"));
}

TEST_F(DwellTest, HaltRequest) {
    HaltRequest = true;
    Glob.IntrEnableMaskIp1 = 0;
    // Interruptible: ends at once.
    EXPECT_FALSE(Dwell(60000, true));
    EXPECT_EQ(InputReads(), 1);
    // Not interruptible: reads nothing, runs its full time, then false.
    link.sim.ClearLog();
    const uint64_t start = GetTickCount64ms();
    EXPECT_FALSE(Dwell(300, false));
    EXPECT_GT(GetTickCount64ms() - start, 300u);
    EXPECT_TRUE(Ran().empty());
    EXPECT_TRUE(DwellRunning);
    EXPECT_TRUE(HaltRequest);  // left for the caller
}

TEST_F(DwellTest, DeferredCoolantDelay) {
    Glob.Coolant[0].StartDwell = 2;
    Glob.Coolant[0].StartDwellType = 0;
    CoolantOnTime = 46000.5;
    WaitCoolantDelay();  // type 0: nothing
    EXPECT_FALSE(Logged("Sys:Dwell"));
    Glob.Coolant[0].StartDwellType = 1;
    CoolantOnTime = 0;  // never switched on: nothing
    WaitCoolantDelay();
    EXPECT_FALSE(Logged("Sys:Dwell"));
    // What is left of the 2 s since the switch-on; beyond a day only the time of day counts.
    SetLocalNowSource([] { return LocalDateTime{2026, 1, 2, 12, 0, 0, 0}; });
    struct Case {
        DateTimeParts on;
        const char* logLine;
    } cases[] = {
        {{2026, 1, 2, 11, 59, 59, 0}, "Sys:Dwell (1 S)"},
        {{2026, 1, 1, 11, 59, 59, 0}, "Sys:Dwell (1 S)"},
        {{2026, 1, 2, 11, 59, 50, 0}, nullptr},
    };
    for (const Case& c : cases) {
        Log.SysRing().Clear();
        CoolantOnTime = static_cast<double>(EncodeStamp(c.on));
        WaitCoolantDelay();
        if (c.logLine) EXPECT_TRUE(Logged(c.logLine)) << c.logLine;
        else EXPECT_FALSE(Logged("Sys:Dwell"));
    }
    SetLocalNowSource(nullptr);
    CoolantOnTime = 0;
}

}  // namespace
}  // namespace tolvex
