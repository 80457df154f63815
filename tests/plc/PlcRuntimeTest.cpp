#include "plc/runtime/PlcRuntime.h"

#include "PlcLink.h"
#include "machine/moves/ABrake.h"
#include "machine/OutputStates.h"
#include "plc/PlcDebugHooks.h"
#include "stats/StateLine.h"
#include "unitsim/IoCommands.h"

namespace tolvex::test {
namespace {

using PlcRuntimeTest = PlcLinkTest;

// Sixty-four nested events run; the sixty-fifth fails at its first command
// and every caller fails in turn.
TEST_F(PlcRuntimeTest, NestingIsBoundedAt64Levels) {
    std::map<int, std::string> bodies;
    for (int n = 10; n < 73; ++n) bodies[n] = "PLC=" + std::to_string(n + 1) + "\r\nSLEEP=0\r\n";
    bodies[73] = "SLEEP=0\r\n";  // the 64th
    bodies[74] = "SLEEP=0\r\n";
    LoadEvents(bodies);
    EXPECT_TRUE(RunPlcEvent(10));
    EXPECT_EQ(Sleeps(), 64);
    EXPECT_EQ(RPlc.Depth, 0);

    SetBody(73, "PLC=74\r\n");  // 74 is the 65th
    Log.SysRing().Clear();
    ResetSleeps();
    EXPECT_FALSE(RunPlcEvent(10));
    EXPECT_EQ(Sleeps(), 0);
    EXPECT_EQ(RPlc.Depth, 0);
    EXPECT_TRUE(HasLine(SysLines(), "Err:PlcEvent:74-Event74 Line:1=Err:EventLevel overflow"));
    EXPECT_TRUE(HasLine(SysLines(), "Err:PlcEvent:10-Event10 Line:2= PLC FAILED, event=11"));
    EXPECT_FALSE(PlcEventRunning);
}

TEST_F(PlcRuntimeTest, RefusedFeedOverrideResetRunsNothing) {
    LoadEvents({{12, "SLEEP=0\r\n"}});
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("XM", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
    });
    RPlc.Depth = 3;  // as inside three running events
    EXPECT_FALSE(RunPlcEvent(12));
    EXPECT_EQ(RPlc.Depth, 3);
    EXPECT_EQ(RPlc.ErrorText, "Error:F-over reset");
    EXPECT_EQ(Sleeps(), 0);
    RPlc.Depth = 0;
}

// Every event resets the feed override first; one that moved Ip1 gives the
// unit back its buffer, override and speed afterwards.
TEST_F(PlcRuntimeTest, TrafficAroundAnEvent) {
    // A MOVEABS that only marks a move of Ip1 keeps the move's own traffic out.
    Register("MOVEABS", [](TPlcRun& run) {
        run.ip1Moved = true;
        return true;
    });
    LoadEvents({{20, "SLEEP=0\r\n"}, {21, "MOVEABS=X10\r\n"}, {120, "MOVEABS=X10\r\n"}});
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
    LoadEvents({{3, "SLEEP=0\r\n"}});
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
        {"tool release with the spindle on", [] { OutputStates.SpindleOn = 1; }, 32, "Err:Tool release with spindle on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadEvents({{3, "SLEEP=0\r\n"}, {32, "SLEEP=0\r\n"}});
        c.prepare();
        Log.SysRing().Clear();
        link.sim.ClearLog();
        EXPECT_TRUE(RunPlcEvent(c.event));
        EXPECT_EQ(Sleeps(), 0);
        EXPECT_TRUE(link.sim.Received().empty());
        if (*c.logLine) {
            EXPECT_TRUE(HasLine(SysLines(), c.logLine));
        }
        OutputStates.SpindleOn = 0;
    }
}

TEST_F(PlcRuntimeTest, StartEndLinesStatisticsAndStateTag) {
    LoadEvents({{44, "SLEEP=0\r\n"}});
    RPlc.PlcStatBar = 1;
    RPlc.EventNames[44] = "Připraven";
    std::string lineWhileRunning;
    Register("SLEEP", [&](TPlcRun&) {
        lineWhileRunning = StateLine.Text;
        return true;
    });
    const int64_t before = Rstatistic.PlcStart;
    EXPECT_TRUE(RunPlcEvent(44));
    EXPECT_EQ(Rstatistic.PlcStart, before + 1);
    EXPECT_EQ(lineWhileRunning, "[PLC:Připraven]");
    EXPECT_EQ(StateLine.Text, "");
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
    EXPECT_EQ(ShownOn(Display::LogViewer).size(), 1u);

    link.sim.ClearLog();
    op.ClearShown();
    EXPECT_FALSE(RunPlcEvent(121));
    EXPECT_EQ(Sent("!0H"), 0);
    EXPECT_TRUE(RPlc.ErrorText.empty());
    EXPECT_TRUE(ShownOn(Display::LogViewer).empty());
}

// A called event that ends with success leaves its caller nothing to take
// up: the caller's remaining lines run and it succeeds.
TEST_F(PlcRuntimeTest, ANestedEndEventTrueLeavesNoErrorForItsCaller) {
    LoadEvents({{20, "PLC=21\r\nSLEEP=0\r\nSLEEP=0\r\n"},
                {21, "ENDEVENT=TRUE\r\nSLEEP=0\r\n"},
                {22, "PLC=23\r\nIF ERROR\r\nSLEEP=0\r\nENDIF\r\nSLEEP=0\r\n"},
                {23, "ENDEVENT=FALSE\r\n"}});
    ResetSleeps();
    EXPECT_TRUE(RunPlcEvent(20));
    EXPECT_EQ(Sleeps(), 2);
    EXPECT_EQ(RPlc.Error, 0);
    EXPECT_TRUE(RPlc.ErrorText.empty());

    // A failed call still reaches the caller's IF ERROR.
    ResetSleeps();
    EXPECT_TRUE(RunPlcEvent(22));
    EXPECT_EQ(Sleeps(), 2);
}

// A file loaded while an event waits in one of its lines (the editor's load
// reached through the wait's message pumping) replaces the texts; the
// running event goes on with the lines it started with.
TEST_F(PlcRuntimeTest, LoadingAFileWhileAnEventWaitsKeepsItsLines) {
    TRPlc other;
    other.EventCount = 2;
    other.EventNames = {"Event0", "UserEvent64"};
    other.EventBodies = {"SLEEP=0\r\n", ""};
    other.EventProps.assign(2, TPlcEventProps{});
    link.dir.Write("Other.pcfg", PlcCfgText(other));
    LoadEvents({{7, "SLEEP=1\r\nSLEEP=0\r\nSLEEP=0\r\nSLEEP=0\r\n"}});
    int loads = 0;
    op.onProcessMessages = [&] {
        if (loads++ == 0) LoadPlcCfg("Other.pcfg");
    };
    ResetSleeps();
    EXPECT_TRUE(RunPlcEvent(7));
    op.onProcessMessages = nullptr;
    EXPECT_GT(loads, 0);
    EXPECT_EQ(Sleeps(), 4);
    EXPECT_EQ(RPlc.EventCount, 2);
    EXPECT_EQ(RPlc.Depth, 0);
}

// An abort raised by a line outlives the event; one from before it too.
TEST_F(PlcRuntimeTest, HaltedRaisedInsideSurvives) {
    LoadEvents({{60, "SLEEP=0\r\n"}});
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

// The machine core's PLC events now run their texts: the A-axis brake's
// opening and closing events, and a failure that stops the machine.
TEST_F(PlcRuntimeTest, CallersRunRealEvents) {
    LoadEvents({{74, "SLEEP=0\r\n"}, {75, "SLEEP=0\r\n"}, {76, "ENDEVENT=FALSE\r\n"}});
    OutputStates.ABrakeEngaged = 0;
    ABrakeEngage();
    EXPECT_EQ(Sleeps(), 2);
    EXPECT_EQ(CountComLines(" [Main] ;=== Zacatek Plc E=74-Event74 D=0 ==="), 1);
    EXPECT_EQ(CountComLines(" [Main] ;=== Zacatek Plc E=75-Event75 D=0 ==="), 1);

    RPlc.PlcErrStopMach = 1;
    RPlc.EventProps[76].Quit = 1;
    ABrakeRelease();
    EXPECT_TRUE(Halted);
    EXPECT_EQ(CountComLines(" [Main] ;=== Zacatek Plc E=77-Event77 D=0 ==="), 0);
    OutputStates.ABrakeEngaged = 0;
}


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
    LoadEvents({{30, "; note\r\nSLEEP=0\r\n"}});
    RecordingDebugger debugger;
    InstallPlcDebugger(&debugger);
    RPlc.PlcDebug = RPlc.PlcDebugStep = 1;
    EXPECT_TRUE(RunPlcEvent(30));
    InstallPlcDebugger(nullptr);
    const std::vector<std::string> expected = {
        "event 30",         "line 1 žádný 001", "line 2 SLEEP=0 010", "wait", "line 2 SLEEP=0 110",
        "line 2 SLEEP=0 000", "line 0  001",      "wait",             "restore", "close",
    };
    EXPECT_EQ(debugger.calls, expected);
    EXPECT_EQ(RPlc.DebugStepDone, 0);
}


// An event started from a wait beyond the deepest level has no level to
// save: it fails without touching the levels.
TEST_F(PlcRuntimeTest, StartBeyondTheLevelsFails) {
    LoadEvents({{40, "SLEEP=0\r\n"}});
    RPlc.Depth = kPlcMaxDepth + 1;
    EXPECT_FALSE(RunPlcEvent(40));
    EXPECT_EQ(RPlc.ErrorText, "Err:EventLevel overflow");
    EXPECT_EQ(RPlc.Depth, kPlcMaxDepth + 1);
    EXPECT_EQ(Sleeps(), 0);
    RPlc.Depth = 0;
}

}  // namespace
}  // namespace tolvex::test
