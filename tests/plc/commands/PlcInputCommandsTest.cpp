#include "plc/PlcLink.h"
#include "unitsim/IoCommands.h"

namespace tolvex::test {
namespace {

using PlcInputCommandsTest = PlcLinkTest;

TEST_F(PlcInputCommandsTest, RefusedArguments) {
    struct Case {
        const char* lines;
        const char* error;
    };
    const Case cases[] = {
        {"ADR=0\r\nINPUT=3:1\r\n", "Line:2=INPUT timeout not set"},
        {"TIMEOUT=500\r\nINPUT=3:1\r\n", "Line:2=INPUT adr not set"},
        {"ADR=0\r\nTIMEOUT=500\r\nINPUT=16:1\r\n", "Line:3=Input num 16 out of range (0-15)"},
        {"ADR=0\r\nTIMEOUT=500\r\nINPUT=3:2\r\n", "Line:3=Input state 2 out of range (0-1)"},
        {"ADR=0\r\nTIMEOUT=500\r\nM-INPUT=3:1,4\r\n", ""},
        {"ADR=0\r\nTIMEOUT=500\r\nM-INPUT=3:1,17:0\r\n", "Line:3=Input num 17 out of range (0-15)"},
        {"ADR=0\r\nTIMEOUT=500\r\nINPUTCNT=2:3\r\n", "Line:3=INPUTCNT Counter edge not set"},
        {"ADR=0\r\nTIMEOUT=500\r\nCNTEDGE=1\r\nINPUTCNT=2:10000\r\n",
         "Line:4=Input count 10000 out of range (0-9999)"},
        {"CNTEDGE=UP\r\n", "Line:1=CNTEDGE invalid edge value (All,Rising,Falling or -1,1,0)"},
    };
    sim::SetInputs(link.sim, '0', 0x0008);
    for (const Case& c : cases) ExpectEventEnds(c.lines, c.error);
}

// A wait that runs out of time leaves the expiry to the next line: IF
// TIMEOUT takes it, any other line fails the event. M-INPUT itself succeeds.
TEST_F(PlcInputCommandsTest, ExpiredWaits) {
    struct Case {
        const char* wait;
        const char* next;
        bool ok;
        int sleeps;
    };
    const Case cases[] = {
        {"INPUT=3:1", "SLEEP=0", false, 0},
        {"INPUT=3:1", "IF TIMEOUT\r\nSLEEP=0\r\nENDIF", true, 1},
        {"M-INPUT=3:1,4:0", "SLEEP=0", false, 0},
        {"CNTEDGE=RISING\r\nINPUTCNT=3:1", "IF TIMEOUT\r\nSLEEP=0\r\nENDIF", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        LoadEvents({{7, std::string("ADR=0\r\nTIMEOUT=500\r\n") + c.wait + "\r\n" + c.next + "\r\n"}});
        Log.SysRing().Clear();
        Log.PlcRing().Clear();
        ResetSleeps();
        EXPECT_EQ(RunPlcEvent(7), c.ok);
        EXPECT_EQ(Sleeps(), c.sleeps);
        EXPECT_TRUE(HasLine(PlcLines(), "Plc:Condition timeout expired (500ms)"));
        if (!c.ok) {
            EXPECT_TRUE(HasLine(SysLines(), "=Unhandled timeout expired"));
        }
        // The reads are paced, not a flood: about one per 5 ms of the wait.
        EXPECT_GE(Sent("!0I1"), 10);
        EXPECT_LE(Sent("!0I1"), 110);
        link.sim.ClearLog();
    }
}

TEST_F(PlcInputCommandsTest, MetWaits) {
    struct Case {
        uint16_t inputs;
        const char* wait;
        const char* sent;  // the read of the wait
    };
    const Case cases[] = {
        {0x0008, "INPUT=3:1", "!0I1"},
        {0x0000, "INPUT=3:0", "!0I1"},
        {0x0200, "INPUT=9:1", "!0I2"},
        {0x0208, "M-INPUT=3:1,9:1,4:0", "!0I2"},
        {0x0208, "M-INPUT=3:0,3:1,9:1", "!0I2"},
        {0x0000, "CNTEDGE=ALL\r\nINPUTCNT=2:0", "!0I1"},
        // P1 holds the pairs.
        {0x0008, "M-INPUT=P[1]", "!0I2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        sim::SetInputs(link.sim, '0', c.inputs);
        LoadEvents({{7, std::string("ADR=0\r\nTIMEOUT=500\r\n") + c.wait + "\r\nSLEEP=0\r\n"}});
        RPlc.ParamValues[1] = "3:1,4:0";
        Log.PlcRing().Clear();
        link.sim.ClearLog();
        ResetSleeps();
        EXPECT_TRUE(RunPlcEvent(7));
        EXPECT_EQ(Sleeps(), 1);
        EXPECT_TRUE(HasLine(PlcLines(), "ms RdCnt:1"));
        EXPECT_EQ(Sent(c.sent), 1);
        // The wait on Ip1 leaves its buffer empty.
        EXPECT_EQ(Sent("!0D"), 1);
    }
}

// Input 2 starts high and then changes every 500 ms; a last rise comes much
// later. The count ends the wait at the change it names, and the starting
// level counts for nothing. The levels are held far longer than a read takes
// on a loaded machine: a change shorter than the reads' pace is not seen by a
// unit that is polled, which is not what this test is about.
TEST_F(PlcInputCommandsTest, CountsEdges) {
    struct Case {
        const char* edge;
        size_t stillPlanned;  // changes not yet come when the event ended
    };
    const Case cases[] = {{"RISING", 2}, {"FALLING", 3}, {"ALL", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        sim::SetInputs(link.sim, '0', 0x0004);
        for (int i = 1; i <= 7; ++i) sim::PlanInputs(link.sim, '0', i % 2 ? 0x0000 : 0x0004, 500 * i);
        sim::PlanInputs(link.sim, '0', 0x0004, 10000);
        LoadEvents({{7, std::string("ADR=0\r\nTIMEOUT=20000\r\nCNTEDGE=") + c.edge + "\r\nINPUTCNT=2:3\r\n"}});
        EXPECT_TRUE(RunPlcEvent(7));
        EXPECT_TRUE(HasLine(PlcLines(), "Plc:Condition OK in "));
        EXPECT_EQ(sim::IoOf(link.sim, '0').plannedInputs.size(), c.stillPlanned);
        link.sim.Edit([](sim::UnitSim& s) { s.Main().io.plannedInputs.clear(); });
    }
}

TEST_F(PlcInputCommandsTest, ClearIntrDeletesTheBuffer) {
    LoadEvents({{7, "CLEARINTR\r\nADR=0\r\nCLEARINTR\r\nSLEEP=0\r\n"}});
    ResetSleeps();
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_EQ(Sleeps(), 1);
    EXPECT_EQ(Sent("!0D"), 1);
    EXPECT_EQ(Sent("!ND"), 0) << "no unit addressed, nothing sent";
}

TEST_F(PlcInputCommandsTest, TestModeReportsWithoutReading) {
    RPlc.TestMode = 1;
    LoadEvents({{7, "ADR=0\r\nTIMEOUT=500\r\nINPUT=3:1\r\nM-INPUT=3:1,4:0\r\nCNTEDGE=1\r\nINPUTCNT=2:3\r\n"
                    "WAITSPINDLESTART\r\n"}});
    EXPECT_TRUE(RunPlcEvent(7));
    for (const char* report : {"Plc:Result=Input=3 State=1", "Plc:Result=Input=3 State=1, Input=4 State=0, ",
                               "Plc:Result=Input=2 Count=3", "Plc:Spindle started"})
        EXPECT_TRUE(HasLine(PlcLines(), report)) << report;
    EXPECT_EQ(Sent("!0I1"), 0);
}

}  // namespace
}  // namespace tolvex::test
