#include "plc/PlcRuntime.h"

#include <algorithm>

#include "PlcLink.h"
#include "machine/ABrake.h"
#include "plc/PlcDebugHooks.h"
#include "machine/OutputStates.h"
#include "machine/SpindleSeam.h"
#include "unitsim/IoCommands.h"
#include "stats/StateTags.h"

namespace tolvex::test {
namespace {

using PlcRuntimeTest = PlcLinkTest;

struct TextCase {
    const char* name;
    const char* body;
    bool result;
    int sleeps;
};

// How an event's text is cut into lines and which of them run.
const TextCase kTexts[] = {
    {"blank line ends the event", "SLEEP=1\r\n\r\nSLEEP=2\r\n", true, 1},
    {"last line without CR LF is not run", "SLEEP=1\r\nSLEEP=2", true, 1},
    {"comment lines are skipped", "; wait\r\nSLEEP=1 ; first\r\n   ;\r\nSLEEP=2\r\n", true, 2},
    {"blanks only end the event", "SLEEP\r\n  \t \r\nSLEEP\r\n", true, 1},
    {"ENDEVENT=TRUE ends at once", "ENDEVENT=TRUE\r\nSLEEP\r\n", true, 0},
    {"ENDEVENT=FALSE as last line fails", "SLEEP\r\nENDEVENT=FALSE\r\n", false, 1},
    {"ENDEVENT=FALSE then another line fails", "ENDEVENT=FALSE\r\nSLEEP\r\n", false, 0},
    {"ENDPLC=TRUE then another line succeeds", "ENDPLC=TRUE\r\nSLEEP\r\n", true, 0},
    {"ENDEVENT=FALSE taken up by IF ERROR", "ENDEVENT=FALSE\r\nIF ERROR\r\nSLEEP\r\nENDIF\r\nSLEEP\r\n", true, 2},
    {"skipped IF block", "IF ERROR\r\nSLEEP\r\nENDIF\r\nSLEEP\r\n", true, 1},
    {"CMD and INS are lines of their own", "INS\r\nCMD\r\nSLEEP\r\n", true, 1},
};

TEST_F(PlcRuntimeTest, LinesOfAnEventText) {
    LoadEvents({{5, "SLEEP\r\n"}});
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.name);
        SetBody(5, c.body);
        sleeps = 0;
        EXPECT_EQ(RunPlcEvent(5), c.result);
        EXPECT_EQ(sleeps, c.sleeps);
        EXPECT_EQ(RPlc.Depth, 0);
    }
}

struct FailCase {
    const char* body;
    const char* errorText;
    const char* logLine;  // empty: nothing logged with 6153
};

// Failures of a line: the error text the event keeps and the log line.
const FailCase kFailures[] = {
    {"; note\r\nSLEEPY=3\r\n", "Unknown command:SLEEPY=3", "Err:PlcEvent:7-Event7 Line:2=Unknown command:SLEEPY=3"},
    {"SLEEP =3\r\n", "Unknown command:SLEEP =3", "Err:PlcEvent:7-Event7 Line:1=Unknown command:SLEEP =3"},
    {"ENDEVENT=MAYBE\r\n", "ENDEVENT Event result not set", "Line:1=ENDEVENT Event result not set"},
    {"ENDPLC\r\n", "ENDPLC Plc result not set", "Line:1=ENDPLC Plc result not set"},
    // A command whose area has not registered it is unknown.
    {"HOMEAXIS=X\r\n", "Unknown command:HOMEAXIS=X", "Line:1=Unknown command:HOMEAXIS=X"},
    {"PLC=8\r\nSLEEP\r\n", " PLC FAILED, event=8", "Err:PlcEvent:7-Event7 Line:1= PLC FAILED, event=8"},
};

TEST_F(PlcRuntimeTest, LineFailuresEndTheEvent) {
    LoadEvents({{7, "SLEEP\r\n"}, {8, "ENDEVENT=FALSE\r\n"}});
    for (const FailCase& c : kFailures) {
        SCOPED_TRACE(c.body);
        SetBody(7, c.body);
        Log.SysRing().Clear();
        sleeps = 0;
        EXPECT_FALSE(RunPlcEvent(7));
        EXPECT_EQ(RPlc.ErrorText, c.errorText);
        EXPECT_TRUE(HasLine(SysLines(), c.logLine));
        EXPECT_EQ(sleeps, 0);
    }
}

TEST_F(PlcRuntimeTest, SkippedLinesNeverFail) {
    LoadEvents({{7, "IF ERROR\r\nNO SUCH COMMAND\r\nHOMEAXIS=X\r\nENDIF\r\nSLEEP\r\n"}});
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_EQ(sleeps, 1);
}

// Sixty-four nested events run; the sixty-fifth fails at its first command
// and every caller fails in turn.
TEST_F(PlcRuntimeTest, NestingIsBoundedAt64Levels) {
    std::map<int, std::string> bodies;
    for (int n = 10; n < 73; ++n) bodies[n] = "PLC=" + std::to_string(n + 1) + "\r\n";
    bodies[73] = "SLEEP\r\n";  // the 64th
    bodies[74] = "SLEEP\r\n";
    LoadEvents(bodies);
    EXPECT_TRUE(RunPlcEvent(10));
    EXPECT_EQ(sleeps, 1);
    EXPECT_EQ(RPlc.Depth, 0);

    SetBody(73, "PLC=74\r\n");  // 74 is the 65th
    Log.SysRing().Clear();
    sleeps = 0;
    EXPECT_FALSE(RunPlcEvent(10));
    EXPECT_EQ(sleeps, 0);
    EXPECT_EQ(RPlc.Depth, 0);
    EXPECT_TRUE(HasLine(SysLines(), "Err:PlcEvent:74-Event74 Line:1=Err:EventLevel overflow"));
    EXPECT_TRUE(HasLine(SysLines(), "Err:PlcEvent:10-Event10 Line:1= PLC FAILED, event=11"));
    EXPECT_FALSE(PlcEventRunning);
}

TEST_F(PlcRuntimeTest, RefusedFeedOverrideResetRunsNothing) {
    LoadEvents({{12, "SLEEP\r\n"}});
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("XM", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
    });
    RPlc.Depth = 3;  // as inside three running events
    EXPECT_FALSE(RunPlcEvent(12));
    EXPECT_EQ(RPlc.Depth, 3);
    EXPECT_EQ(RPlc.ErrorText, "Error:F-over reset");
    EXPECT_EQ(sleeps, 0);
    RPlc.Depth = 0;
}

// Every event resets the feed override first; one that moved Ip1 gives the
// unit back its buffer, override and speed afterwards.
TEST_F(PlcRuntimeTest, TrafficAroundAnEvent) {
    LoadEvents({{20, "SLEEP\r\n"}, {21, "MOVEABS=X10\r\n"}, {120, "MOVEABS=X10\r\n"}});
    FeedOverride = 0.8L;
    LastSpeedValue = 1234;
    struct Case {
        int event;
        std::vector<std::string> sent;
    };
    const std::vector<std::string> masks = {"!0SW0,00", "!0SW1,00", "!0SW2,00", "!0SW3,00"};
    auto join = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const Case cases[] = {
        {20, join({{"!0XM100"}, masks, masks})},
        {21, join({{"!0XM100"}, masks, {"!0D", "!0XM80", "!0V1234"}, masks})},
        // The spindle checks leave the buffer alone.
        {120, join({{"!0XM100"}, masks, {"!0XM80", "!0V1234"}, masks})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        link.sim.ClearLog();
        EXPECT_TRUE(RunPlcEvent(c.event));
        EXPECT_EQ(link.sim.Received(), c.sent);
    }
    FeedOverride = 1;
}

TEST_F(PlcRuntimeTest, NothingRunsWithoutFileListOrText) {
    LoadEvents({{3, "SLEEP\r\n"}});
    struct Case {
        const char* name;
        std::function<void()> prepare;
        int event;
        const char* logLine;
    };
    const Case cases[] = {
        {"no PLC file", [] { RPlc.PlcCfgName.clear(); }, 3, ""},
        {"file gone", [this] { std::filesystem::remove(link.dir.File("Test.pcfg")); }, 3, ""},
        {"no event list", [] { RPlc.EventNames.clear(); }, 3, "Err:Plc NoEventlist 3"},
        {"empty event", [] {}, 4, ""},
        {"beyond the file", [] {}, 500, ""},
        {"negative number", [] {}, -1, ""},
        {"tool release with the spindle on", [] { SpindleState = 1; }, 32, "Err:Tool release with spindle on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadEvents({{3, "SLEEP\r\n"}, {32, "SLEEP\r\n"}});
        c.prepare();
        Log.SysRing().Clear();
        link.sim.ClearLog();
        EXPECT_TRUE(RunPlcEvent(c.event));
        EXPECT_EQ(sleeps, 0);
        EXPECT_TRUE(link.sim.Received().empty());
        if (*c.logLine) {
            EXPECT_TRUE(HasLine(SysLines(), c.logLine));
        }
        SpindleState = 0;
    }
}

TEST_F(PlcRuntimeTest, StartEndLinesStatisticsAndStateTag) {
    LoadEvents({{44, "SLEEP\r\n"}});
    RPlc.PlcStatBar = 1;
    RPlc.EventNames[44] = "Připraven";
    std::vector<std::string> tagsWhileRunning;
    Register("SLEEP", [&](TPlcRun&) {
        tagsWhileRunning = PlcStateTags();
        return true;
    });
    const int64_t before = Rstatistic.PlcStart;
    EXPECT_TRUE(RunPlcEvent(44));
    EXPECT_EQ(Rstatistic.PlcStart, before + 1);
    EXPECT_EQ(tagsWhileRunning, std::vector<std::string>{"Připraven"});
    EXPECT_TRUE(PlcStateTags().empty());
    EXPECT_TRUE(HasLine(SysLines(), "Sys:=== StartPlcEvent:44-Připraven (Depth=0) ==="));
    EXPECT_TRUE(HasLine(SysLines(), "Sys:=== EndPlcEvent:44-Připraven (Depth=0, Result=TRUE, Time="));
    EXPECT_EQ(CountComLines(" [Main] ;=== Zacatek Plc E=44-Připraven D=0 ==="), 1);
    EXPECT_EQ(CountComLines(" [Main] ;=== Konec Plc E=44 D=0 ==="), 1);
}

// A failed event with the machine moving halts it; a failed spindle check
// neither halts nor keeps its error.
TEST_F(PlcRuntimeTest, ReactionsToAFailedEvent) {
    LoadEvents({{50, "ENDEVENT=FALSE\r\n"}, {121, "ENDEVENT=FALSE\r\n"}});
    RPlc.PlcErrStopMach = RPlc.PlcShowError = 1;
    sim::SetSr6(link.sim, '0', 0x40);
    EXPECT_FALSE(RunPlcEvent(50));
    EXPECT_EQ(Sent("!0H"), 1);
    EXPECT_TRUE(HasLine(SysLines(), "Sys:Flag HALT"));
    EXPECT_EQ(ShownOn("TErrLogDialog").size(), 1u);

    link.sim.ClearLog();
    op.shown.clear();
    EXPECT_FALSE(RunPlcEvent(121));
    EXPECT_EQ(Sent("!0H"), 0);
    EXPECT_TRUE(RPlc.ErrorText.empty());
    EXPECT_TRUE(ShownOn("TErrLogDialog").empty());
}

// An abort raised by a line outlives the event; one from before it too.
TEST_F(PlcRuntimeTest, HaltedRaisedInsideSurvives) {
    LoadEvents({{60, "SLEEP\r\n"}});
    Register("SLEEP", [](TPlcRun&) {
        Halted = true;
        return true;
    });
    EXPECT_TRUE(RunPlcEvent(60));
    EXPECT_TRUE(Halted);

    Register("SLEEP", [](TPlcRun&) { return true; });
    Halted = true;
    EXPECT_TRUE(RunPlcEvent(60));
    EXPECT_TRUE(Halted);
    Halted = false;
    EXPECT_TRUE(RunPlcEvent(60));
    EXPECT_FALSE(Halted);
}

// Raw instructions go to the unit of ADR as written; a move or buffered
// instruction is followed by "L0" until the unit's buffer takes it.
class PlcInstructionTest : public PlcLinkTest {
protected:
    void SetUp() override {
        PlcLinkTest::SetUp();
        Register("ADR", [](TPlcRun& run) {
            RPlc.Adr = run.argument.empty() ? 'N' : run.argument[0];
            return true;
        });
        LoadEvents({{90, "SLEEP\r\n"}});
    }
    // The lines the unit received that are not the runtime's own framing.
    std::vector<std::string> RawSent() {
        std::vector<std::string> raw;
        for (const std::string& line : link.sim.Received())
            if (line != "!0XM100" && line.rfind("!0SW", 0) != 0 && line != "!0>") raw.push_back(line);
        return raw;
    }
};

TEST_F(PlcInstructionTest, LinesAsWritten) {
    struct Case {
        const char* body;
        bool result;
        const char* error;
        std::vector<std::string> raw;
    };
    const Case cases[] = {
        {"ADR=0\r\nINS\r\nV250\r\nCMD\r\nSLEEP\r\n", true, "", {"!0V250"}},
        {"ADR=0\r\nINS\r\nV250\r\nXM0\r\nV300\r\n", false, "XM0", {"!0V250", "!0XM0"}},
        {"INS\r\nV250\r\n", false, "Adr not set", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        SetBody(90, c.body);
        link.sim.ClearLog();
        Log.SysRing().Clear();
        EXPECT_EQ(RunPlcEvent(90), c.result);
        EXPECT_EQ(RPlc.ErrorText, c.error);
        EXPECT_EQ(RawSent(), c.raw);
        // A refused instruction is reported by the link; the event adds nothing.
        EXPECT_FALSE(HasLine(SysLines(), "Line:4="));
        Halted = false;
    }
    EXPECT_TRUE(HasLine(SysLines(), "Err:PlcEvent:90-Event90 Line:2 (Adr not set)"));
}

TEST_F(PlcInstructionTest, MoveWaitsUntilTheBufferTakesIt) {
    SetBody(90, "ADR=0\r\nINS\r\nL100\r\nL200\r\n");
    EXPECT_TRUE(RunPlcEvent(90));
    const std::vector<std::string> raw = RawSent();
    ASSERT_GE(raw.size(), 4u);
    EXPECT_EQ(raw.front(), "!0L100");
    // Busy answers until the first block ran out, then "L0" is taken.
    EXPECT_GT(std::count(raw.begin(), raw.end(), "!0L0"), 2);
    EXPECT_EQ(std::count(raw.begin(), raw.end(), "!0L200"), 1);
    EXPECT_EQ(sim::MovesOf(link.sim, '0').blocks,
              (std::vector<std::string>{"L100", "L0", "L200", "L0"}));
}

// A unit that stays busy far beyond the event's time-out is halted.
TEST_F(PlcInstructionTest, BusyBeyondTheTimeoutHalts) {
    SetBody(90, "TIMEOUT=100\r\nADR=0\r\nINS\r\nV1\r\nL100\r\nL200\r\n");
    EXPECT_FALSE(RunPlcEvent(90));
    EXPECT_EQ(RPlc.ErrorText, "L100");
    EXPECT_TRUE(Halted);
    EXPECT_EQ(Sent("!0H"), 1);
    EXPECT_EQ(Sent("!0L200"), 0);
    EXPECT_TRUE(HasLine(SysLines(), "Sys:Flag HALT"));
    // About ten seconds of the program's clock, not for ever.
    EXPECT_LT(Sent("!0L0"), 400);
}

// The operator's halt ends the wait at once.
TEST_F(PlcInstructionTest, HaltRequestEndsTheWait) {
    SetBody(90, "ADR=0\r\nINS\r\nV1\r\nL100\r\n");
    int polls = 0;
    op.onProcessMessages = [&] { HaltRequest = ++polls > 3; };
    EXPECT_FALSE(RunPlcEvent(90));
    EXPECT_EQ(RPlc.ErrorText, "L100");
    EXPECT_LE(Sent("!0L0"), 5);
    HaltRequest = false;
}

// The dry test from the editor traces every line and sends no instruction.
TEST_F(PlcInstructionTest, TestModeTracesAndJudges) {
    RPlc.TestMode = 1;
    SetBody(90, "ADR=0\r\nINS\r\n?\r\nL100\r\nCMD\r\nENDEVENT=TRUE\r\n");
    link.sim.ClearLog();
    EXPECT_TRUE(RunPlcEvent(90));
    // "?" reports the last answer of the link; a test run sends nothing after it.
    const std::string answer = LastAnswer;
    EXPECT_TRUE(RawSent().empty());
    const std::vector<std::string> plc = PlcLines();
    EXPECT_TRUE(HasLine(plc, "Plc:Sys:=== TestEvent:90-Event90 (Depth=1) Event90 ==="));
    EXPECT_TRUE(HasLine(plc, "Plc:CMD OK: ?"));
    EXPECT_TRUE(HasLine(plc, "Plc:Result=" + answer));
    EXPECT_TRUE(HasLine(plc, "Plc:Result=not tested in instruction mode"));
    EXPECT_TRUE(HasLine(plc, "Plc:Result=Command mode"));
    EXPECT_TRUE(HasLine(plc, "Plc:=== EndEvent:90-Event90 (Depth=0, Time="));
    EXPECT_EQ(plc.back(), "Plc:[[[ TEST OK! ]]]");
    EXPECT_FALSE(HasLine(SysLines(), "StartPlcEvent"));
    EXPECT_EQ(ShownOn("TErrLogDialog"), std::vector<std::string>{"3"});

    SetBody(90, "ADR=0\r\nBOGUS\r\n");
    EXPECT_FALSE(RunPlcEvent(90));
    const std::vector<std::string> failed = PlcLines();
    EXPECT_TRUE(HasLine(failed, "Plc:CMD Err: BOGUS"));
    EXPECT_TRUE(HasLine(failed, "Plc:Result=Unknown command:BOGUS"));
    EXPECT_EQ(failed.back(), "Plc:[[[ TEST FAILED, ERRORS ]]]");
    RPlc.TestMode = 0;
}

// A wait that ran into its time-out must be taken up by the next line.
TEST_F(PlcRuntimeTest, ExpiredWaitNeedsACondition) {
    LoadEvents({{95, "SLEEP\r\n"}});
    Register("INPUT", [](TPlcRun&) {
        RPlc.Expired = 1;
        return true;
    });
    SetBody(95, "INPUT=1:1\r\nSLEEP\r\n");
    EXPECT_FALSE(RunPlcEvent(95));
    EXPECT_EQ(RPlc.ErrorText, "Unhandled timeout expired");
    EXPECT_EQ(sleeps, 0);
    // As the last line, the expiry fails the event without an error text.
    SetBody(95, "INPUT=1:1\r\n");
    EXPECT_FALSE(RunPlcEvent(95));
    EXPECT_TRUE(RPlc.ErrorText.empty());
}

}  // namespace
}  // namespace tolvex::test

namespace tolvex::test {
namespace {

// The machine core's PLC events now run their texts: the A-axis brake's
// opening and closing events, and a failure that stops the machine.
TEST_F(PlcRuntimeTest, CallersRunRealEvents) {
    LoadEvents({{74, "SLEEP\r\n"}, {75, "SLEEP\r\n"}, {76, "ENDEVENT=FALSE\r\n"}});
    OutputStates.ABrakeEngaged = 0;
    ABrakeEngage();
    EXPECT_EQ(sleeps, 2);
    EXPECT_EQ(CountComLines(" [Main] ;=== Zacatek Plc E=74-Event74 D=0 ==="), 1);
    EXPECT_EQ(CountComLines(" [Main] ;=== Zacatek Plc E=75-Event75 D=0 ==="), 1);

    RPlc.PlcErrStopMach = 1;
    RPlc.EventProps[76].Quit = 1;
    ABrakeRelease();
    EXPECT_TRUE(Halted);
    EXPECT_EQ(CountComLines(" [Main] ;=== Zacatek Plc E=77-Event77 D=0 ==="), 0);
    OutputStates.ABrakeEngaged = 0;
}

}  // namespace
}  // namespace tolvex::test

namespace tolvex::test {
namespace {

// A debugger window that records what the runtime tells it.
struct RecordingDebugger : PlcDebugger {
    bool Visible() const override { return true; }
    void ShowEvent(int event) override { calls.push_back("event " + std::to_string(event)); }
    void ShowLine(int, int row, const std::string& text, bool done, bool stepping, bool stopped) override {
        calls.push_back("line " + std::to_string(row) + " " + text + " " + std::to_string(done) +
                        std::to_string(stepping) + std::to_string(stopped));
    }
    void WaitForStep() override {
        calls.push_back("wait");
        RPlc.DebugStepDone = 1;
    }
    void RestoreRows() override { calls.push_back("restore"); }
    void Close() override { calls.push_back("close"); }
    std::vector<std::string> calls;
};

// Single-stepping waits before every command line and at the event's end.
TEST_F(PlcRuntimeTest, SteppingWaitsForTheDebugger) {
    LoadEvents({{30, "; note\r\nSLEEP\r\n"}});
    RecordingDebugger debugger;
    InstallPlcDebugger(&debugger);
    RPlc.PlcDebug = RPlc.PlcDebugStep = 1;
    EXPECT_TRUE(RunPlcEvent(30));
    InstallPlcDebugger(nullptr);
    const std::vector<std::string> expected = {
        "event 30",         "line 1 žádný 001", "line 2 SLEEP 010", "wait", "line 2 SLEEP 110",
        "line 2 SLEEP 000", "line 0  001",      "wait",             "restore", "close",
    };
    EXPECT_EQ(debugger.calls, expected);
    EXPECT_EQ(RPlc.DebugStepDone, 0);
}

}  // namespace
}  // namespace tolvex::test
