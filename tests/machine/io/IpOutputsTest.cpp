#include "machine/io/IpOutputs.h"

#include <gtest/gtest.h>

#include "machine/OutputLink.h"
#include "stats/StatsRecord.h"
#include "unitsim/IndepZCommands.h"

namespace tolvex::test {
namespace {

using Ints = std::vector<int>;
using Strings = std::vector<std::string>;

class IpOutputsTest : public OutputLinkTest {};

// The image byte of Ip1 on the wire, the events around each change; an
// output already in its state does nothing at all.
TEST_F(IpOutputsTest, Ip1OutputsOnTheWire) {
    EXPECT_TRUE(SetCoolantOn(false));
    EXPECT_EQ(Took(), Strings{"0O0,FB"});
    EXPECT_EQ(events, (Ints{20, 21}));
    EXPECT_TRUE(Logged("Sys:Output=Coolant ON End"));
    EXPECT_EQ(LastOutputCode, 1);
    EXPECT_EQ(Rstatistic.Outputs["Chlaz"].Start, 1);

    events.clear();
    Log.SysRing().Clear();
    EXPECT_TRUE(SetCoolantOn(false));
    EXPECT_TRUE(Took().empty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Log.SysRing().InOrder().empty());

    EXPECT_TRUE(SetLaserOn(false));
    EXPECT_EQ(Took(), Strings{"0O0,F9"});
    EXPECT_TRUE(SetCoolantOff());
    EXPECT_TRUE(SetLaserOff());
    EXPECT_EQ(Took(), (Strings{"0O0,FD", "0O0,FF"}));
    EXPECT_EQ(events, (Ints{28, 29, 22, 23, 30, 31}));
    EXPECT_EQ(OutputStates.CoolantOn[0], 0);
    EXPECT_EQ(OutputStates.LaserOn[0], 0);
    EXPECT_EQ(sim::IoOf(link.sim, '0').outputs, 0xFF);
}

// In hand-wheel mode the command waits for the hand-wheel loop.
TEST_F(IpOutputsTest, HandWheelModeHoldsTheCommand) {
    UiMode = UiHandWheel;
    EXPECT_TRUE(SetCoolantOn(false));
    EXPECT_TRUE(Took().empty());
    EXPECT_EQ(MpgPendingCommands, (std::deque<std::string>{"0O0,FB"}));
    EXPECT_EQ(OutputStates.CoolantOn[0], 1);
    EXPECT_EQ(events, (Ints{20, 21}));
}

// Failed events, the retry dialog's answers and the PLC's stop switch.
TEST_F(IpOutputsTest, FailedEvents) {
    struct Case {
        const char* name;
        uint8_t stopMach;
        Ints failures;
        bool retry, ignore;
        Ints answers;
        Ints events;
        bool result, switched;
    } cases[] = {
        {"failures count as passed without the stop switch", 0, {20, 21}, false, false, {}, {20, 21}, true, true},
        {"before-event: ignore switches without running it again", 1, {20}, true, true, {1}, {20, 21}, true, true},
        {"before-event: retry runs it again", 1, {20}, true, false, {2}, {20, 20, 21}, true, true},
        {"before-event: end leaves the output off", 1, {20}, true, true, {0}, {20}, false, false},
        {"before-event without the dialog: halt", 1, {20}, false, false, {}, {20}, false, false},
        {"after-event: end leaves the output on", 1, {21}, true, false, {0}, {20, 21}, true, true},
        {"after-event: retry", 1, {21}, true, false, {2}, {20, 21, 21}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        OutputByteIp1 = 0xFF;
        HaltRequest = Halted = false;
        events.clear();
        failures.assign(c.failures.begin(), c.failures.end());
        RPlc.PlcErrStopMach = c.stopMach;
        for (int e : {20, 21}) Props(e, c.retry, c.ignore);
        ScriptedOperator asked;
        for (int a : c.answers) asked.Then(a, {}, "TOutRetryDialog");
        bool result = false;
        {
            OperatorScope scope(asked);
            result = SetCoolantOn(false);
        }
        EXPECT_TRUE(asked.Done());
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(OutputStates.CoolantOn[0], c.switched);
        EXPECT_EQ(sim::IoOf(link.sim, '0').outputs, c.switched ? 0xFB : 0xFF);
        if (!asked.questions.empty()) { EXPECT_EQ(asked.questions[0].items, Strings{"Chyba PLC chlazení"}); }
    }
    HaltRequest = Halted = false;
}

// The after-event fails while another action switched the output back: a
// retry with the whole control repeated starts again from the before-event.
TEST_F(IpOutputsTest, RetryAfterTheOutputWasSwitchedBack) {
    Props(21, true, false, true);
    failures = {21};
    onEvent = [once = true](int event) mutable {
        if (event != 21 || !once) return;
        once = false;
        OutputStates.CoolantOn[0] = 0;
    };
    ScriptedOperator asked;
    asked.Then(2, {}, "TOutRetryDialog");
    {
        OperatorScope scope(asked);
        EXPECT_TRUE(SetCoolantOn(false));
    }
    EXPECT_EQ(events, (Ints{20, 21, 20, 21}));
    EXPECT_EQ(OutputStates.CoolantOn[0], 1);
}

// A byte the unit refuses is a failure: nothing booked, the after-event not run.
TEST_F(IpOutputsTest, RefusedByteIsNotBooked) {
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("O0,", [](sim::Unit&, const std::string&) { return sim::Reply::Error(7); });
    });
    EXPECT_FALSE(SetAirblowOn(false));
    EXPECT_EQ(events, (Ints{24}));
    EXPECT_EQ(OutputStates.AirblowOn[0], 0);
    EXPECT_EQ(OutputByteIp1, 0xFF);
    EXPECT_TRUE(Logged("Sys:Output=Airblow ON End (err)"));
    Halted = false;
}

// A busy answer to an output byte while the operator's halt is requested:
// a byte that switches the laser, the coolant or the air blow on is given
// up there (the halt wants them off, and the unit took nothing), while one
// that switches an output off is asked again until the unit takes it.
TEST_F(IpOutputsTest, AHaltEndsTheBusyResendOfAByteThatSwitchesOnOnly) {
    struct Case {
        const char* name;
        bool (*on)(bool);
        bool (*off)();
        uint8_t bit;
    };
    const Case cases[] = {{"laser", SetLaserOn, SetLaserOff, 0x02},
                          {"coolant", SetCoolantOn, SetCoolantOff, 0x04},
                          {"air blow", SetAirblowOn, SetAirblowOff, 0x08}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.sim.ClearLog();
        for (int i = 0; i < 3; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0O0,"});
        HaltRequest = true;
        EXPECT_FALSE(c.on(false));
        EXPECT_EQ(sim::IoOf(link.sim, '0').outputs, 0xFF);
        EXPECT_EQ(OutputByteIp1, 0xFF);
        int sent = 0;
        for (const std::string& line : link.sim.Received()) sent += line.find("0O0,") != std::string::npos;
        EXPECT_EQ(sent, 1) << "sent again after the halt";
        EXPECT_FALSE(Halted);
        link.sim.ClearFaults();

        HaltRequest = false;
        ASSERT_TRUE(c.on(false));
        for (int i = 0; i < 3; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0O0,"});
        HaltRequest = true;
        EXPECT_TRUE(c.off());
        EXPECT_EQ(sim::IoOf(link.sim, '0').outputs, 0xFF);
        EXPECT_EQ(OutputByteIp1 & c.bit, c.bit);
        HaltRequest = false;
        link.sim.ClearFaults();
    }
}

TEST_F(IpOutputsTest, ToolReleaseNotWhileTheSpindleTurns) {
    OutputStates.SpindleOn = 1;
    EXPECT_FALSE(SetTClampOn());
    EXPECT_FALSE(SetTClamp2On());
    EXPECT_TRUE(Took().empty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Logged("Err:Tool release FAILED, spindle is up"));
    OutputStates.SpindleOn = 0;
    EXPECT_TRUE(SetTClampOn());
    EXPECT_EQ(Took(), Strings{"0O0,DF"});
    EXPECT_EQ(events, (Ints{32, 33}));
}

// The twins of Ip2 and Ip3 switch their own unit's bit, without events.
TEST_F(IpOutputsTest, Twins) {
    EXPECT_TRUE(SetCoolant2On(false));
    EXPECT_TRUE(SetMCover2On());
    EXPECT_TRUE(SetLaser2On(false));
    EXPECT_TRUE(SetCoolant2Off());
    EXPECT_EQ(Took(), (Strings{"1O0,FB", "1O0,EB", "1O0,E9", "1O0,ED"}));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(LastOutputCode, 5);
    EXPECT_EQ(OutputStates.LaserOn[1], 1);
    EXPECT_TRUE(Logged("Sys:Output=Coolant2 OFF"));
    EXPECT_EQ(Rstatistic.Outputs["Laser2"].Start, 1);
}

// The start delay runs with `wait`; an interrupted one ends without the after-event.
TEST_F(IpOutputsTest, StartDelay) {
    Glob.Coolant[0].StartDwell = 2;
    EXPECT_TRUE(SetCoolantOn(true));
    EXPECT_TRUE(Logged("Sys:Dwell (2 S)"));
    ResetIp1();
    events.clear();
    Glob.Airblow[0].StartDwell = 2;
    op.onProcessMessages = [] { HaltRequest = true; };
    SetAirblowOn(true);
    op.onProcessMessages = nullptr;
    EXPECT_EQ(events, (Ints{24}));
    EXPECT_TRUE(Logged("Sys:Output=Airblow ON End (Intr)"));
    HaltRequest = false;
}

// With the torch's independent Z unit at '4' the laser waits for its OK
// input; without it the laser is switched off again and the before-event's
// failure handling runs.
TEST_F(IpOutputsTest, LaserOkSignal) {
    link.sim.Edit([](sim::UnitSim& s) { sim::AddIndepZCommands(*s.FindUnit('4')); });
    Glob.IndepZPosAdr = '4';
    Glob.IndepZKrNaMm = 400;
    Glob.IndepZUse = 1;
    Glob.IndepZOKWait = 1;
    Glob.IndepZInOkNum = 3;
    Glob.IndepZInOkPol = 1;
    Glob.IndepZInPeriod = 100;
    Props(28, true, true);
    sim::SetInputs(link.sim, '4', 0x0008);
    EXPECT_TRUE(SetLaserOn(false));
    EXPECT_TRUE(Logged("Sys:IndepZAxis Ok signal in "));
    EXPECT_EQ(OutputStates.IndepZOkSeen, 1);
    EXPECT_TRUE(SetLaserOff());

    ResetIp1();
    events.clear();
    sim::SetInputs(link.sim, '4', 0);
    ScriptedOperator asked;
    asked.Then(0, {}, "TOutRetryDialog");
    bool result = true;
    {
        OperatorScope scope(asked);
        result = SetLaserOn(false);
    }
    EXPECT_FALSE(result);
    EXPECT_TRUE(Logged("Err:IndepZAxis OK signal timeouted"));
    EXPECT_EQ(events, (Ints{28}));
    ASSERT_EQ(asked.questions.size(), 1u);
    EXPECT_EQ(asked.questions[0].items, Strings{"Chyba PLC laseru"});
    EXPECT_EQ(RanOf({"0O0"}), (Strings{"0O0,FD", "0O0,FF"})) << "the laser is switched off again";
    EXPECT_EQ(OutputStates.LaserOn[0], 0);
    EXPECT_TRUE(HaltRequest);
    HaltRequest = false;
}

}  // namespace
}  // namespace tolvex::test
