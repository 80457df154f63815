#include "machine/io/SpindleControl.h"

#include <gtest/gtest.h>

#include "machine/SpindleLink.h"
#include "dialogs/MessageBox.h"
#include "stats/StatsInit.h"
#include "stats/StatsRecord.h"
#include "tools/SpindleTool.h"

namespace tolvex::test {
namespace {

using Ints = std::vector<int>;
using Strings = std::vector<std::string>;

class SpindleControlTest : public SpindleLinkTest {
protected:
    // What the units ran since the last call.
    Strings Took() {
        Strings r = Ran();
        link.sim.ClearLog();
        return r;
    }
};

// A start, a reversal and a stop: their events, and on the wire the
// direction (DIO '4', slot 1), the run output of Ip1 (bit 0x01) and the speed.
TEST_F(SpindleControlTest, StartReversalAndStop) {
    ASSERT_TRUE(SpindleControl(SpindleCW, 0));
    EXPECT_EQ(events, (Ints{12, 13}));
    EXPECT_EQ(Took(), (Strings{"4O0,FF", "5O0,FF", "0O0,FE", "3V500"}));
    EXPECT_EQ(SpindleState, SpindleCW);
    EXPECT_EQ(OutputStates.SpindleOn, 1);
    EXPECT_TRUE(SpindleInUse);
    EXPECT_EQ(Rstatistic.SpinStart, 1);
    EXPECT_EQ(LastOutputCode, 13);
    EXPECT_TRUE(Logged("Sys:Output=SpindleCW ON Start"));
    EXPECT_TRUE(Logged("Sys:Output=SpindleCW ON End"));

    events.clear();
    ProgSpindleSpeed = 6000;
    ASSERT_TRUE(SpindleControl(SpindleCCW, 0));
    EXPECT_TRUE(events.empty()) << "a reversal runs neither start nor stop events";
    EXPECT_EQ(Took(), (Strings{"4O0,FD", "0O0,FE", "3V250"}));
    EXPECT_EQ(SpindleState, SpindleCCW);
    EXPECT_EQ(Rstatistic.SpinCCWStart, 0);

    ASSERT_TRUE(SpindleControl(SpindleOff, 0));
    EXPECT_EQ(events, (Ints{16, 17}));
    EXPECT_EQ(Took(), (Strings{"0O0,FF", "4O0,FF", "3V0"}));
    EXPECT_EQ(SpindleState, SpindleOff);
    EXPECT_EQ(OutputStates.SpindleOn, 0);
    EXPECT_FALSE(SpindleInUse);
    EXPECT_EQ(LastOutputCode, 0);
    EXPECT_EQ(sim::IoOf(link.sim, '0').outputs, 0xFF);
    EXPECT_EQ(sim::SetupOf(link.sim, '3').speedValues, (std::vector<int64_t>{500, 250, 0}));
    EXPECT_TRUE(Logged("Sys:Output=Spindle Off End"));

    // Off already: nothing at all.
    events.clear();
    ASSERT_TRUE(SpindleControl(SpindleOff, 0));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Took().empty());
}

// The run panel shows the speed the spindle turns at: the set speed while
// its output is on, 0 once it stands.
TEST_F(SpindleControlTest, TheRunPanelShowsTheSpeedTheSpindleTurnsAt) {
    ASSERT_TRUE(SpindleControl(SpindleCW, 0));
    ProgSpindleSpeed = 6000;
    ASSERT_TRUE(SpindleControl(SpindleCW, 0));
    ASSERT_TRUE(SpindleControl(SpindleOff, 0));
    EXPECT_EQ(ShownOn(Display::RunSpindleActual), (Strings{"12000", "6000", "0"}));
}

// A new speed of the turning spindle runs the speed-change events 18 and 19
// and books the speed as the newest of the history.
TEST_F(SpindleControlTest, SpeedChange) {
    Rstatistic.SpinSmpCnt = 3;
    Rstatistic.SpinHist.clear();
    SizeStatisticArrays(Rstatistic);
    ASSERT_TRUE(SpindleControl(SpindleCCW, 0));
    EXPECT_EQ(Rstatistic.SpinHist, (std::vector<int32_t>{-12000, -9999, -9999}));
    events.clear();
    ProgSpindleSpeed = 24000;
    ASSERT_TRUE(SpindleControl(SpindleCCW, 0));
    EXPECT_EQ(events, (Ints{18, 19}));
    EXPECT_EQ(Rstatistic.SpinHist, (std::vector<int32_t>{24000, -12000, -9999}));
    EXPECT_EQ(sim::SetupOf(link.sim, '3').speedValue, 1000);
    // Beyond the range the speed is limited, unless a PLC event sets it.
    ProgSpindleSpeed = 50;
    ASSERT_TRUE(SpindleControl(SpindleCCW, 0));
    EXPECT_EQ(SpindleSpeed, 100);
    EXPECT_EQ(Rstatistic.SpinHist.size(), 3u);
}

// A programmed speed of 0 switches nothing on, but a stop still switches a
// turning spindle off.
TEST_F(SpindleControlTest, SpeedZero) {
    ProgSpindleSpeed = 0;
    ASSERT_TRUE(SpindleControl(SpindleCW, 0));
    EXPECT_TRUE(Took().empty());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(SpindleState, SpindleCW);
    EXPECT_EQ(OutputStates.SpindleOn, 0);

    ProgSpindleSpeed = 12000;
    ASSERT_TRUE(SpindleControl(SpindleCW, 0));
    EXPECT_EQ(events, (Ints{12, 13})) << "the spindle starts now";
    EXPECT_EQ(sim::IoOf(link.sim, '0').outputs, 0xFE);
    ProgSpindleSpeed = 0;
    ASSERT_TRUE(SpindleControl(SpindleCW, 0));
    EXPECT_EQ(sim::IoOf(link.sim, '0').outputs, 0xFE);
    link.sim.ClearLog();
    ASSERT_TRUE(SpindleControl(SpindleOff, 0));
    EXPECT_EQ(Took(), (Strings{"0O0,FF", "3V0"}));
    EXPECT_EQ(sim::IoOf(link.sim, '0').outputs, 0xFF);
    EXPECT_EQ(OutputStates.SpindleOn, 0);
    EXPECT_EQ(SpindleState, SpindleOff);
}

TEST_F(SpindleControlTest, ProbeInTheSpindleForbidsAStart) {
    Glob.ReferenceToolNum = 5;
    SpindleTool.AktTool = -5;
    Glob.ProbeProhibitSpindleStart = 1;
    op.Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(SpindleControl(SpindleCW, 0));
    EXPECT_TRUE(Halted);
    EXPECT_TRUE(Logged("Err:Spindle Start with probe prohibit"));
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_NE(op.questions[0].text.find("Ve vřeteni je sonda a nelze spustit"), std::string::npos);
    EXPECT_TRUE(Took().empty());
    EXPECT_TRUE(events.empty());
    Halted = false;
}

// Failed events: what the PLC configuration and the retry dialog make of them.
TEST_F(SpindleControlTest, FailedEvents) {
    struct Case {
        const char* name;
        bool cfgLoaded;
        int failing;
        bool retry, ignore;
        Ints answers;
        Ints events;
        bool result, switched, haltRequest;
        const char* endLine;
    } cases[] = {
        {"no PLC configuration: ends, no halt", false, 12, true, false, {}, {12}, false, false, false,
         "Sys:Output=SpindleCW ON End (err)"},
        {"no retry property: halt", true, 12, false, false, {}, {12}, false, false, true,
         "Sys:Output=SpindleCW ON End (err)"},
        {"retry, then it passes", true, 12, true, false, {2}, {12, 12, 13}, true, true, false,
         "Sys:Output=SpindleCW ON End"},
        {"ignore goes on", true, 12, true, true, {1}, {12, 13}, true, true, false, "Sys:Output=SpindleCW ON End"},
        {"end halts", true, 12, true, true, {0}, {12}, false, false, true, "Sys:Output=SpindleCW ON End (err)"},
        {"closing event fails: switched, not ended", true, 13, true, false, {0}, {12, 13}, false, true, true,
         "Sys:Output=SpindleCW ON End (err)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        OutputStates.SpindleOn = 0;
        SpindleState = SpindleOff;
        OutputByteIp1 = 0xFF;
        Halted = false;
        events.clear();
        failures = {c.failing};
        RPlc.PlcErrStopMach = 1;
        PlcCfgOk = c.cfgLoaded;
        RPlc.PlcCfgName = c.cfgLoaded ? "Machine.pcfg" : "";
        RPlc.EventNames[static_cast<size_t>(c.failing)] = "SpindleEvent";
        TPlcEventProps& p = RPlc.EventProps[static_cast<size_t>(c.failing)];
        p = {};
        p.Retry = c.retry;
        p.Ignore = c.ignore;
        ScriptedOperator asked;
        for (int a : c.answers) asked.Then(a, {}, "TOutRetryDialog");
        bool result = false;
        {
            OperatorScope scope(asked);
            result = SpindleControl(SpindleCW, 0);
        }
        EXPECT_TRUE(asked.Done());
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(sim::IoOf(link.sim, '0').outputs, c.switched ? 0xFE : 0xFF);
        EXPECT_EQ(HaltRequest, c.haltRequest);
        EXPECT_TRUE(Logged(c.endLine));
        if (!c.result) { EXPECT_EQ(Rstatistic.SpinHist.front(), 8888); }
        if (!asked.questions.empty()) {
            EXPECT_EQ(asked.questions[0].text, std::to_string(c.failing) + ") SpindleEvent");
            EXPECT_EQ(asked.questions[0].items, Strings{"Chyba PLC vřetene"});
        }
        HaltRequest = false;
    }
}

// A start whose switch-on the unit took but whose answers never came back
// readable fails; the spindle may turn, so the next stop is sent to the unit
// instead of being skipped as a stop of a spindle that stands, in the
// plain run output and in the pulsed one.
TEST_F(SpindleControlTest, AStartWithItsAnswersLostIsStoppedByTheNextStop) {
    for (const bool pulsed : {false, true}) {
        SCOPED_TRACE(pulsed ? "pulsed start and stop" : "run output");
        ResetIp1();
        OutputStates.SpindleOn = 0;
        SpindleState = SpindleOff;
        OutputByteIp1 = 0xFF;
        Glob.RVreteno[0].TwoRelaysSpindle = pulsed;
        // Every answer of Ip1, to the line, its repeat queries and its resends.
        for (int i = 0; i < 12; ++i) link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0"});
        EXPECT_FALSE(SpindleControl(SpindleCW, 0));
        link.sim.ClearFaults();
        ASSERT_NE(sim::IoOf(link.sim, '0').outputs & 0x01, 0x01) << "the unit took the switch-on";
        EXPECT_NE(SpindleState, SpindleCW);

        Halted = false;
        HaltRequest = false;
        link.sim.ClearLog();
        EXPECT_TRUE(SpindleControl(SpindleOff, 0));
        EXPECT_FALSE(Took().empty()) << "the stop went to the unit";
        EXPECT_EQ(sim::IoOf(link.sim, '0').outputs & 0x21, 0x21) << "run (and stop pulse) outputs released";
        EXPECT_EQ(OutputStates.SpindleOn, 0);
        EXPECT_EQ(SpindleState, SpindleOff);
    }
}

// The run-up wait inside the control, and its interruption by a halt request.
TEST_F(SpindleControlTest, RunUpWait) {
    Glob.RVreteno[0].SpindleStartDwell = 2;
    ASSERT_TRUE(SpindleControl(SpindleCW, 1));
    EXPECT_TRUE(Logged("Sys:Dwell (2 S)"));

    ResetIp1();
    OutputStates.SpindleOn = 0;
    SpindleState = SpindleOff;
    events.clear();
    op.onProcessMessages = [] { HaltRequest = true; };
    EXPECT_FALSE(SpindleControl(SpindleCCW, 1));
    op.onProcessMessages = nullptr;
    EXPECT_TRUE(Logged("Sys:Output=SpindleCCW ON End (Intr)"));
    EXPECT_EQ(events, (Ints{14})) << "the closing event does not run";
    EXPECT_EQ(SpindleState, SpindleCCW);
    EXPECT_EQ(OutputStates.SpindleOn, 1);
    HaltRequest = false;
}

}  // namespace
}  // namespace tolvex::test
