#include "config/records/DioUnits.h"
#include "config/records/OutputSettings.h"
#include "machine/OutputStates.h"
#include "machine/SpindleSeam.h"
#include "machine/moves/SystemOutputs.h"
#include "machine/SpindleLink.h"
#include "plc/PlcLink.h"
#include "unitsim/IoCommands.h"

namespace tolvex::test {
namespace {

// Slot 1 of DIO2 ('5') is wired to system output 18 (OUT3).
class PlcOutputCommandsTest : public PlcLinkTest {
protected:
    void SetUp() override {
        PlcLinkTest::SetUp();
        DioUnits[2].Outputs[1] = 18;
    }
};

TEST_F(PlcOutputCommandsTest, SwitchesOutputs) {
    struct Case {
        const char* lines;
        const char* error;
        char unit;        // whose output byte is checked
        uint8_t outputs;  // active low
    };
    const Case cases[] = {
        {"ADR=5\r\nOUTPUT=OUT3 ON\r\n", "", '5', 0xFD},
        {"ADR=5\r\nOUTPUT=OUT3 ON\r\nOUTPUT=OUT3 OFF\r\n", "", '5', 0xFF},
        {"ADR=0\r\nOUTPUT=COOLANT ON\r\n", "", '0', 0xFB},
        {"ADR=0\r\nOUTPUT=OUT3ON\r\n", "Line:2=Unknown output=OUT3ON on Adr=0", '5', 0xFF},
        {"ADR=5\r\nOUTPUT=OUT25 ON\r\n", "Line:2=Unknown output=OUT25ON on Adr=5", '5', 0xFF},
        {"ADR=5\r\nOUTPUT=COOLANTON\r\n", "Line:2=Unknown output=COOLANTON on Adr=5", '0', 0xFF},
        {"OUTPUT=OUT3 ON\r\n", "Line:1=OUTPUTadr not set", '5', 0xFF},
        {"ADR=0\r\nOUTPUT=SPINDLECWON\r\n", "Line:2=OUTPUT Spindle RPM not set", '0', 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        ResetIp1();
        link.sim.Edit([](sim::UnitSim& s) { s.FindUnit('5')->io.outputs = 0xFF; });
        LoadEvents({{7, c.lines}});
        EXPECT_EQ(RunPlcEvent(7), *c.error == 0);
        if (*c.error) {
            EXPECT_TRUE(HasLine(SysLines(), c.error));
        }
        EXPECT_EQ(sim::IoOf(link.sim, c.unit).outputs, c.outputs);
    }
    EXPECT_EQ(DioOutputs.OutState[18], 0);
}

// An output that the axis-disable output uses is not the PLC's.
TEST_F(PlcOutputCommandsTest, SharedOutputIsUnknown) {
    OutputSettings.AxisDisableAlter = 1;
    LoadEvents({{7, "ADR=0\r\nOUTPUT=LASERON\r\n"}});
    EXPECT_FALSE(RunPlcEvent(7));
    EXPECT_TRUE(HasLine(SysLines(), "Line:2=Unknown output=LASERON on Adr=0"));
    EXPECT_EQ(sim::IoOf(link.sim, '0').outputs, 0xFF);
}

// The spindle runs at the line's speed without the operator's override,
// which is put back afterwards.
TEST_F(PlcOutputCommandsTest, SpindleAtTheLinesSpeed) {
    long double speed = 0, factor = 0;
    const long double savedSpeed = ProgSpindleSpeed;
    InstallSpindleService({{}, {}, [&](uint8_t, uint8_t) {
                               speed = ProgSpindleSpeed;
                               factor = SpindleOverride;
                               return true;
                           }});
    SpindleOverride = 0.5L;
    ProgSpindleSpeed = 1000;
    LoadEvents({{7, "ADR=0\r\nSPEED=12000.7\r\nOUTPUT=SPINDLECWON\r\n"}});
    EXPECT_TRUE(RunPlcEvent(7));
    InstallSpindleService({});
    EXPECT_EQ(speed, 12000);
    EXPECT_EQ(factor, 1);
    EXPECT_EQ(SpindleOverride, 0.5L);
    EXPECT_EQ(ProgSpindleSpeed, 1000);
    ProgSpindleSpeed = savedSpeed;
}

// A tool release refused with the spindle turning fails its line, which an
// IF ERROR on the next line can take up; the tool stays clamped.
TEST_F(PlcOutputCommandsTest, AnOutputThatFailsFailsItsLine) {
    OutputStates.SpindleOn = 1;
    const std::string release = "ADR=0\r\nOUTPUT=TCLAMPON\r\n";
    LoadEvents({{7, release}, {8, release + "IF ERROR\r\nSLEEP=0\r\nENDIF\r\n"}, {9, release + "SLEEP=0\r\n"}});
    EXPECT_FALSE(RunPlcEvent(7));
    ResetSleeps();
    EXPECT_TRUE(RunPlcEvent(8));
    EXPECT_EQ(Sleeps(), 1);
    Log.SysRing().Clear();
    ResetSleeps();
    EXPECT_FALSE(RunPlcEvent(9));
    EXPECT_EQ(Sleeps(), 0);
    EXPECT_TRUE(HasLine(SysLines(), "Line:3=OUTPUT=TCLAMPON FAILED"));
    EXPECT_EQ(sim::IoOf(link.sim, '0').outputs, 0xFF);
    EXPECT_EQ(OutputStates.ToolReleased[0], 0);
    OutputStates.SpindleOn = 0;
}

// A spindle start that fails its line (the run-up cut short by the
// operator's halt, its closing event ended by the operator) does not leave
// the spindle turning behind the failed event: the start is taken back
// through the spindle's own stop, events included. A start that succeeds
// stays.
TEST_F(PlcOutputCommandsTest, AFailedSpindleStartLeavesTheSpindleStopped) {
    WireSpindle(link.sim);
    Glob.RVreteno[0].SpindleStartDwell = 2;
    RPlc.PlcErrStopMach = 1;
    const std::string start = "ADR=0\r\nSPEED=6000\r\nOUTPUT=SPINDLECWON\r\n";
    struct Case {
        const char* name;
        std::map<int, std::string> events;
        bool haltInRunUp;
        bool result;
        uint8_t outputs;  // Ip1's, active low: bit 0 the spindle
    };
    const Case cases[] = {
        {"run-up halted", {{7, start}, {16, "SLEEP=0\r\n"}}, true, false, 0xFF},
        {"closing event ended", {{7, start}, {13, "ENDEVENT=FALSE\r\n"}, {16, "SLEEP=0\r\n"}}, false, false,
         0xFF},
        {"started", {{7, start}, {16, "SLEEP=0\r\n"}}, false, true, 0xFE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        OutputStates.SpindleOn = 0;
        SpindleState = SpindleOff;
        LoadEvents(c.events);
        if (c.haltInRunUp) op.onProcessMessages = [] { HaltRequest = true; };
        ResetSleeps();
        EXPECT_EQ(RunPlcEvent(7), c.result);
        op.onProcessMessages = nullptr;
        HaltRequest = false;
        Halted = false;
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(sim::IoOf(link.sim, '0').outputs, c.outputs);
        EXPECT_EQ(OutputStates.SpindleOn, c.result ? 1 : 0);
        EXPECT_EQ(Sleeps(), c.result ? 0 : 1) << "the stop's opening event";
    }
    InstallSpindleService({});
}

// An output whose own event failed but which the machine's settings let
// pass switches, and the line goes on: the event's failure is not left to
// end the event that switched it.
TEST_F(PlcOutputCommandsTest, AnOutputLetPassLeavesNoError) {
    LoadEvents({{7, "ADR=0\r\nOUTPUT=COOLANTON\r\nSLEEP=0\r\n"}, {20, "ENDEVENT=FALSE\r\n"}});
    ResetSleeps();
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_EQ(Sleeps(), 1);
    EXPECT_EQ(sim::IoOf(link.sim, '0').outputs, 0xFB);
}

// A dry test switches nothing but tests the output's events with the line.
TEST_F(PlcOutputCommandsTest, TestModeRunsTheEventsOnly) {
    RPlc.TestMode = 1;
    LoadEvents({{7, "ADR=0\r\nOUTPUT=COOLANTON\r\nADR=5\r\nOUTPUT=OUT3 ON\r\n"},
                {20, "SLEEP=0\r\n"},
                {21, "SLEEP=0\r\n"}});
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_TRUE(HasLine(PlcLines(), "TestEvent:20-"));
    EXPECT_TRUE(HasLine(PlcLines(), "TestEvent:21-"));
    EXPECT_EQ(sim::IoOf(link.sim, '0').outputs, 0xFF);
    EXPECT_EQ(sim::IoOf(link.sim, '5').outputs, 0xFF);
}

}  // namespace
}  // namespace tolvex::test
