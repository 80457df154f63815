/*
 * Exercises the system, PLC and communication logs: lines get a time stamp, go into a ring of
 * fixed size and are saved to or loaded from files under Logs. Adding a line can also copy it to
 * the other ring, file an error code, refresh a viewer, echo on the splash or start a save, as the
 * globals Glob, UiMode and DebugMode decide. The fixture gives each test a temporary folder and
 * its own log, with immediate saving off. Sink, viewer and operator are installed globally, so a
 * local one must be taken out before it dies.
 */
#include "base/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "base/AppState.h"
#include "base/LogViewerHook.h"
#include "dialogs/MessageBox.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "base/ErrorSink.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "base/runstate/Diagnostics.h"
#include "platform/WallClock.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;

// Drops the "[hh:nn:ss.zzz]" stamp (and the blank after it, when `blank`),
// failing when a line does not carry a well-formed one.
std::string Unstamped(const std::string& line, bool blank = true) {
    // Built once, as compiling a regex for each line is slow. The first group is the hour, 00 to
    // 23, and the second is the text behind the stamp.
    static const std::regex stamped(R"(^\[([01]\d|2[0-3]):[0-5]\d:[0-5]\d\.\d{3}\](.*)$)");
    std::smatch m;
    if (!std::regex_match(line, m, stamped)) {
        ADD_FAILURE() << "no stamp: " << line;
        // ADD_FAILURE does not stop the test, so the line is handed back whole and shows up in the
        // comparison that follows.
        return line;
    }
    std::string rest = m[2];
    if (blank) {
        EXPECT_EQ(rest.substr(0, 1), " ") << line;
        rest.erase(0, 1);
    }
    return rest;
}

std::vector<std::string> Texts(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    // The separator line "======" has no stamp and passes through as it is.
    for (const auto& l : lines) out.push_back(l == "======" ? l : Unstamped(l));
    return out;
}

// Splits on CR LF and expects the last line to end with it too. An unfinished line is reported and
// left out, and the loop stops there, since the next start could not be found.
std::vector<std::string> FileLines(const std::string& content) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "line without CR LF";
        if (end == std::string::npos) break;
        out.push_back(content.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

// Keeps each filed error together with the number of system lines present at that moment, which
// shows whether filing comes before or after the ring is written.
struct RecordingSink final : ErrorSink {
    struct Entry {
        int code;
        std::string text;
        size_t sysLinesThen;
    };
    // Read on each filed error, so it must point at a live log before the sink is installed.
    const TLog* log = nullptr;
    std::vector<Entry> entries;
    void AddErrorToStats(int code, const std::string& text) override {
        // The const is cast away only to call SysRing(), which is not a const method; nothing is
        // changed through it.
        entries.push_back({code, text, const_cast<TLog*>(log)->SysRing().InOrder().size()});
    }
};

// Stands in for the log window: tests set what is visible and which ring's button is down, then
// read which rings were asked to refill, in order.
struct FakeViewer final : LogViewer {
    bool visible = true;
    bool down[4] = {false, false, false, false};
    std::vector<int> filled;
    bool Visible() const override { return visible; }
    bool ViewButtonDown(int ring) const override { return down[ring]; }
    void FillLogView(int ring) override { filled.push_back(ring); }
};

class LogTest : public testing::Test {
protected:
    // The globals are copied in the initializer list, before the body changes them, so the
    // destructor can put back the values from before the test.
    LogTest() : savedGlob_(Glob), savedUiMode_(UiMode) {
        Glob.ControllerId = "00000000";
        // With zero policies, adding a line writes no file; tests about saving raise them on their
        // own.
        Glob.ImedSysLogSave = Glob.ImedSysLogFlush = Glob.ImedPlcLogSave = Glob.ImedPlcLogFlush = 0;
        DebugMode = 0;
        UiMode = 0;
        fs::create_directories(dir_.File("Logs"));
        log_.SetSysLogSize(100);
        log_.SetPlcLogSize(100);
        log_.CreateLog();
        sink_.log = &log_;
        InstallErrorSink(&sink_);
        // The observer tells the path and whether the save was flushed, which cannot be seen from
        // the file's content.
        log_.SetSaveObserver([this](const std::string& path, bool flushed) { saves_.push_back({path, flushed}); });
    }
    ~LogTest() override {
        // The sink is a member, so it must be uninstalled here, before the members are destroyed.
        InstallErrorSink(nullptr);
        Glob = savedGlob_;
        UiMode = savedUiMode_;
    }

    struct Save {
        std::string path;
        bool flushed;
    };

    TGlob savedGlob_;
    int savedUiMode_;
    // Declared before log_ and therefore destroyed after it, so the folder outlives the log that
    // writes into it.
    test::TempProgDir dir_;
    TLog log_;
    RecordingSink sink_;
    std::vector<Save> saves_;
};

// The clock source is a function without arguments, so the time it should return waits in this
// variable.
LocalDateTime stampClock;
LocalDateTime StampClock() { return stampClock; }

// The hour runs from 00 to 23, and each field has a fixed width: 42 ms becomes "042" and 7 ms
// "007".
TEST(LogStamp, WritesTheTimeOfDayWithLeadingZeros) {
    const struct {
        LocalDateTime at;
        const char* stamp;
    } cases[] = {
        {{2026, 1, 2, 0, 0, 0, 0}, "00:00:00.000"},
        {{2026, 1, 2, 9, 5, 7, 42}, "09:05:07.042"},
        {{2026, 1, 2, 10, 30, 45, 7}, "10:30:45.007"},
        {{2026, 1, 2, 12, 0, 9, 100}, "12:00:09.100"},
        {{2026, 12, 31, 23, 59, 59, 999}, "23:59:59.999"},
    };
    for (const auto& c : cases) {
        stampClock = c.at;
        SetLocalNowSource(StampClock);
        EXPECT_EQ(LogStamp(), c.stamp);
    }
    // Takes the fixed clock out again, or later stamps would all show the last case's time.
    SetLocalNowSource(nullptr);
}

TEST_F(LogTest, LinesCarryTheStampAndTheRingFormats) {
    log_.AddSysLog("Sys:one");
    log_.AddPlcLog("Plc:PLC Start event 4");
    log_.AddComLog(" [MAIN] 1Q");

    EXPECT_EQ(Texts(log_.SysRing().InOrder()), std::vector<std::string>{"Sys:one"});
    // A PLC start line brings a separator in front of it, so one call fills two slots.
    EXPECT_EQ(Texts(log_.PlcRing().InOrder()), (std::vector<std::string>{"======", "Plc:PLC Start event 4"}));
    auto com = log_.ComRing().InOrder();
    ASSERT_EQ(com.size(), 1u);
    // Communication lines follow the stamp directly; the blank seen here belongs to the text
    // itself.
    EXPECT_EQ(Unstamped(com[0], false), " [MAIN] 1Q");
    EXPECT_EQ(log_.ComRing().Size(), 6000);
}

// writeIndex is the slot for the next line. With three slots, "c" goes into slot 2 and the index
// wraps to 0, then "d" replaces "a" there and the index becomes 1. Reading from slot 1 round to
// slot 0 gives b, c, d.
TEST_F(LogTest, LastSlotWrapsAndSaveWritesOldestFirst) {
    log_.SetSysLogSize(3);
    log_.AddSysLog("a");
    log_.AddSysLog("b");
    ASSERT_EQ(log_.SysRing().writeIndex, 2);
    log_.AddSysLog("c");  // into the last slot
    EXPECT_EQ(log_.SysRing().writeIndex, 0);
    log_.AddSysLog("d");  // over the oldest
    EXPECT_EQ(log_.SysRing().writeIndex, 1);
    EXPECT_EQ(Unstamped(log_.SysRing().lines[0]), "d");

    log_.SaveSysLog(false);
    EXPECT_EQ(Texts(FileLines(dir_.Read("Logs/Tolvex-00000000.log"))), (std::vector<std::string>{"b", "c", "d"}));
}

TEST_F(LogTest, ARingOfMegabytesIsSavedWholeOldestFirst) {
    // Wrapped, with lines of many lengths, one longer than any buffer a save
    // may write through, and an empty slot among them.
    log_.SetComLogSize(3000);
    std::vector<std::string> expected;
    // 4500 lines into 3000 slots: the first 1500 are overwritten, so the oldest line left is
    // number 1500, in slot 1500.
    for (int i = 0; i < 4500; ++i) {
        std::string text = " [MAIN] " + std::to_string(i) + std::string(static_cast<size_t>(i * 37 % 900), 'x');
        if (i == 4000) text += std::string(300000, 'y');
        log_.AddComLog(text);
        // Lines 3000 .. 4499 took slots 0 .. 1499; slot 10 (line 3010) is emptied below.
        if (i >= 1500 && i != 3010) expected.push_back(text);
    }
    // An emptied slot must vanish from the file and not leave a blank line, which makes 2999 lines
    // expected.
    log_.ComRing().lines[10].clear();
    log_.SaveComLog();
    std::vector<std::string> got;
    // The stamp is cut off by hand: the stamp check's pattern would recurse
    // along the longest line.
    for (const std::string& line : FileLines(dir_.Read("Logs/List-00000000.log")))
        got.push_back(line.substr(line.find(']') + 1));
    ASSERT_EQ(got.size(), expected.size());
    // Compared as one bool so that a mismatch does not print megabytes of text.
    EXPECT_TRUE(got == expected);
}

TEST_F(LogTest, SaveLeavesEmptySlotsOut) {
    log_.AddPlcLog("x");
    log_.AddPlcLog("y");
    log_.SavePlcLog(true);
    // Two of the hundred slots are used, and just these two reach the file.
    EXPECT_EQ(Texts(FileLines(dir_.Read("Logs/Plc-00000000.log"))), (std::vector<std::string>{"x", "y"}));
    ASSERT_EQ(saves_.size(), 1u);
    EXPECT_EQ(saves_[0].path, dir_.File("Logs/Plc-00000000.log"));
    EXPECT_TRUE(saves_[0].flushed);
    // No temporary file may stay beside the log once the save is done.
    EXPECT_FALSE(dir_.Exists("Logs/Plc-00000000.log.tmp"));
}

TEST_F(LogTest, KeywordsCopyLinesBetweenSystemAndPlcRings) {
    struct Case {
        bool plcSide;
        std::string text;
        bool inSys;
        bool inPlc;
    };
    const Case cases[] = {
        {false, "Sys:RunPlcEvent 12", true, true},
        {false, "Err:Plc invalid command", true, true},
        {false, "Sys:plain", true, false},
        {false, "Err:plc event", true, false},  // the keywords are case-sensitive
        {true, "Plc:Error in event 7", true, true},
        {true, "Plc:EndEvent 7", false, true},
    };
    for (const auto& c : cases) {
        // A new log for each case, so a line found in a ring can only come from this case.
        TLog log;
        log.SetSysLogSize(10);
        log.SetPlcLogSize(10);
        c.plcSide ? log.AddPlcLog(c.text) : log.AddSysLog(c.text);
        auto sys = log.SysRing().InOrder();
        auto plc = log.PlcRing().InOrder();
        EXPECT_EQ(sys.size(), c.inSys ? 1u : 0u) << c.text;
        EXPECT_EQ(plc.size(), c.inPlc ? 1u : 0u) << c.text;
        if (c.inSys && c.inPlc) {
            // Equal including the stamp: the copy carries the original's time and is not stamped
            // anew.
            EXPECT_EQ(sys[0], plc[0]) << c.text;
        }
    }
}

TEST_F(LogTest, OnlyCodedSystemLinesReachTheStatisticsAndBeforeTheRing) {
    log_.AddSysLog("Sys:fine");
    log_.AddSysLog("Err:Init COM", 1216);
    log_.AddPlcLog("Plc:Error 5");  // copied to the system ring, not filed
    // The code argument decides what is filed, not the word "Err" or "Error" in the text.
    ASSERT_EQ(sink_.entries.size(), 1u);
    EXPECT_EQ(sink_.entries[0].code, 1216);
    EXPECT_EQ(sink_.entries[0].text, "Err:Init COM");
    // Just "Sys:fine" was in the ring, so the error was filed before its own line was stored.
    EXPECT_EQ(sink_.entries[0].sysLinesThen, 1u);
}

TEST_F(LogTest, SystemLinesEchoOnTheSplashOnlyDuringStartUp) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    UiMode = -1;
    log_.AddSysLog("Sys:starting");
    // This line is copied to the system ring because of its keyword, but the copy is not echoed,
    // so a single line is expected on the splash.
    log_.AddPlcLog("Plc:Error early");
    UiMode = 0;
    log_.AddSysLog("Sys:running");
    ASSERT_EQ(op.shown.size(), 1u);
    EXPECT_EQ(op.shown[0].target, "SplashUpdate");
    EXPECT_EQ(Unstamped(op.shown[0].text), "Sys:starting");
}

TEST_F(LogTest, ViewerRefreshFollowsVisibilityButtonsAndController) {
    FakeViewer viewer;
    InstallLogViewer(&viewer);
    // Only rings whose button is down are refilled, which gives 0 and 3 and leaves out 1 and 2.
    viewer.down[0] = viewer.down[3] = true;

    // A system line refreshes the viewer only once a real controller identity is set, while a PLC
    // line does so even with the zero identity.
    log_.AddSysLog("Sys:no controller yet");
    EXPECT_TRUE(viewer.filled.empty());
    log_.AddPlcLog("Plc:any controller");
    EXPECT_EQ(viewer.filled, (std::vector<int>{0, 3}));

    viewer.filled.clear();
    Glob.ControllerId = "A1B2C3D4";
    log_.AddSysLog("Sys:known");
    EXPECT_EQ(viewer.filled, (std::vector<int>{0, 3}));

    viewer.filled.clear();
    viewer.visible = false;
    log_.AddSysLog("Sys:hidden");
    log_.AddPlcLog("Plc:hidden");
    EXPECT_TRUE(viewer.filled.empty());
    // The viewer is a local object, so the global pointer to it must be cleared before the test
    // ends.
    InstallLogViewer(nullptr);
}

// The save level picks the lines that start a save: 1 takes the end of a job or of a cycle start,
// 2 adds the tool change, 3 takes other lines too. The flush level grades the same way which saves
// are flushed, so 3/1 writes a tool change without flushing it. A flush level alone starts no
// save, as 1/3 shows. Levels 0 and 4 for saving write nothing, and neither does save level 3 with
// flush level 0 or 4. Lines about saving a log are left out even when they hold a trigger text.
TEST_F(LogTest, SavePolicyDecidesWriteAndFlush) {
    struct Case {
        int s, f;
        std::string text;
        bool written, flushed;
    };
    const Case cases[] = {
        {1, 0, "Sys:Joblist EndCycle", true, false},
        {1, 0, "Sys:ToolChange End", false, false},
        {1, 1, "Sys:CycleStart End", true, true},
        {1, 3, "Sys:other", false, false},
        {2, 1, "Sys:ToolChange End", true, false},
        {2, 2, "Sys:ToolChange End", true, true},
        {2, 3, "Sys:Joblist EndCycle", true, true},
        {2, 3, "Sys:other", false, false},
        {2, 4, "Sys:Joblist EndCycle", false, false},
        {3, 1, "Sys:other", true, false},
        {3, 1, "Sys:ToolChange End", true, false},
        {3, 1, "Sys:CycleStart End", true, true},
        {3, 2, "Sys:other", true, false},
        {3, 2, "Sys:ToolChange End", true, true},
        {3, 3, "Sys:other", true, true},
        {3, 0, "Sys:Joblist EndCycle", false, false},
        {3, 4, "Sys:Joblist EndCycle", false, false},
        {0, 3, "Sys:Joblist EndCycle", false, false},
        {4, 3, "Sys:Joblist EndCycle", false, false},
        {3, 3, "Sys:Save SysLog", false, false},
        {3, 3, "Sys:Save PlcLog Joblist EndCycle", false, false},
    };
    for (const auto& c : cases) {
        // Emptied for each case, because the check counts the saves of a single line.
        saves_.clear();
        Glob.ImedSysLogSave = static_cast<uint8_t>(c.s);
        Glob.ImedSysLogFlush = static_cast<uint8_t>(c.f);
        log_.AddSysLog(c.text);
        SCOPED_TRACE(std::to_string(c.s) + "/" + std::to_string(c.f) + " " + c.text);
        ASSERT_EQ(saves_.size(), c.written ? 1u : 0u);
        if (c.written) {
            EXPECT_EQ(saves_[0].path, dir_.File("Logs/Tolvex-00000000.log"));
            EXPECT_EQ(saves_[0].flushed, c.flushed);
        }
    }
}

// Same grading with the PLC log's own texts: the end of an event belongs to level 1 and an error
// to level 2. So at 3/1 the end of an event is flushed while an error is written without a flush.
// A job's end, which triggers the system log, does nothing at level 1 here.
TEST_F(LogTest, PlcSavePolicyUsesItsOwnLinesAndBytes) {
    struct Case {
        int s, f;
        std::string text;
        bool written, flushed;
    };
    const Case cases[] = {
        {1, 1, "Plc:EndPlcEvent 3", true, true},
        {1, 1, "Plc:Joblist EndCycle", false, false},
        {2, 0, "Plc:Error in line", true, false},
        {2, 2, "Plc:EndEvent 9", true, true},
        {3, 1, "Plc:EndEvent 9", true, true},
        {3, 2, "Plc:Error in line", true, true},
        {3, 1, "Plc:Error in line", true, false},
        {3, 3, "Plc:Save SysLog", false, false},
    };
    // Keeps the system log from saving, so that saves_ holds PLC saves alone.
    Glob.ImedSysLogSave = 0;
    for (const auto& c : cases) {
        saves_.clear();
        Glob.ImedPlcLogSave = static_cast<uint8_t>(c.s);
        Glob.ImedPlcLogFlush = static_cast<uint8_t>(c.f);
        log_.AddPlcLog(c.text);
        SCOPED_TRACE(std::to_string(c.s) + "/" + std::to_string(c.f) + " " + c.text);
        ASSERT_EQ(saves_.size(), c.written ? 1u : 0u);
        if (c.written) {
            EXPECT_EQ(saves_[0].path, dir_.File("Logs/Plc-00000000.log"));
            EXPECT_EQ(saves_[0].flushed, c.flushed);
        }
    }
}

// With all levels at 3, one added line is enough to bring its file up to date. The zero identity
// needs no load first, unlike a known controller.
TEST_F(LogTest, DefaultPoliciesKeepBothFilesCurrent) {
    Glob.ImedSysLogSave = Glob.ImedSysLogFlush = Glob.ImedPlcLogSave = Glob.ImedPlcLogFlush = 3;
    log_.AddSysLog("Sys:first");
    log_.AddPlcLog("Plc:second");
    EXPECT_EQ(Texts(FileLines(dir_.Read("Logs/Tolvex-00000000.log"))), std::vector<std::string>{"Sys:first"});
    EXPECT_EQ(Texts(FileLines(dir_.Read("Logs/Plc-00000000.log"))), std::vector<std::string>{"Plc:second"});
}

// The zero identity and an empty one both count as no controller. The refusal is a system line
// with code 1016, even when the PLC log was asked for, and the lines already held stay.
TEST_F(LogTest, LoadWithoutControllerOnlyLogsTheRefusal) {
    struct Case {
        std::string id;
        bool plc;
        std::string line;
    };
    const Case cases[] = {
        {"00000000", false, "Err:Load SysLog FAILED, no YKC connected"},
        {"", false, "Err:Load SysLog FAILED, no YKC connected"},
        {"00000000", true, "Err:Load PlcLog FAILED, no YKC connected"},
    };
    for (const auto& c : cases) {
        TLog log;
        log.SetSysLogSize(10);
        log.SetPlcLogSize(10);
        log.AddPlcLog("Plc:kept");
        Glob.ControllerId = c.id;
        // Both files exist, so the refusal can only come from the identity and not from a missing
        // file.
        dir_.Write("Logs/Tolvex-" + c.id + ".log", "[01:02:03.004] old\r\n");
        dir_.Write("Logs/Plc-" + c.id + ".log", "[01:02:03.004] old\r\n");
        sink_.entries.clear();
        c.plc ? log.LoadPlcLog() : log.LoadSysLog();
        EXPECT_EQ(Texts(log.SysRing().InOrder()), std::vector<std::string>{c.line});
        EXPECT_EQ(Texts(log.PlcRing().InOrder()), std::vector<std::string>{"Plc:kept"});
        ASSERT_EQ(sink_.entries.size(), 1u);
        EXPECT_EQ(sink_.entries[0].code, 1016);
    }
}

TEST_F(LogTest, LoadPutsTheStoredLinesBeforeThisRunsLines) {
    Glob.ControllerId = "YKC0042";
    // The second line has a stray LF before its CR LF, which the load must strip without making an
    // extra line.
    dir_.Write("Logs/Tolvex-YKC0042.log", "[10:00:00.000] old1\r\n[10:00:01.000] old2\n\r\n");
    log_.AddSysLog("Sys:new1");
    log_.LoadSysLog();
    const std::string path = dir_.File("Logs/Tolvex-YKC0042.log");
    EXPECT_EQ(Texts(log_.SysRing().InOrder()),
              (std::vector<std::string>{"old1", "old2", "Sys:new1", "Sys:Load SysLog=" + path}));
    log_.AddSysLog("Sys:new2");
    EXPECT_EQ(log_.SysRing().InOrder().size(), 5u);
    // Two stored lines, "new1", the load's own line and "new2" fill slots 0 to 4, so the next
    // write goes to slot 5.
    EXPECT_EQ(log_.SysRing().writeIndex, 5);
}

TEST_F(LogTest, LoadOfALongFileKeepsItsLastLinesAndThisRun) {
    Glob.ControllerId = "YKC0042";
    std::string stored;
    for (int i = 0; i < 10; ++i) stored += "[10:00:00.000] p" + std::to_string(i) + "\r\n";
    dir_.Write("Logs/Plc-YKC0042.log", stored);
    log_.SetPlcLogSize(4);
    log_.AddPlcLog("Plc:now");
    log_.LoadPlcLog();
    // One of the four slots belongs to this run's line, which leaves three for the file: its last
    // ones, p7 to p9.
    EXPECT_EQ(Texts(log_.PlcRing().InOrder()), (std::vector<std::string>{"p7", "p8", "p9", "Plc:now"}));
}

TEST_F(LogTest, LoadOfAMissingFileIsLoggedWithoutAMessage) {
    Glob.ControllerId = "YKC0042";
    log_.LoadPlcLog();
    const std::string path = dir_.File("Logs/Plc-YKC0042.log");
    // Both lines land in the system ring although the PLC log was loaded. The error line alone
    // carries a code, so one entry is filed.
    EXPECT_EQ(Texts(log_.SysRing().InOrder()),
              (std::vector<std::string>{"Sys:Load PlcLog=" + path, "Err:Load PlcLog FAILED, file not found (" + path + ")"}));
    ASSERT_EQ(sink_.entries.size(), 1u);
    EXPECT_EQ(sink_.entries[0].code, 5010);
}

// With the policies on, the lines logged after the controller answered but
// before the join must not replace the previous runs' file.
TEST_F(LogTest, PreviousRunsSurviveLinesLoggedBeforeTheJoin) {
    Glob.ImedSysLogSave = Glob.ImedSysLogFlush = 3;
    Glob.ControllerId = "YKC0042";
    dir_.Write("Logs/Tolvex-YKC0042.log", "[09:00:00.000] yesterday\r\n");
    // Levels 3/3 would save this line at once, but for a known controller saving waits until its
    // file has been loaded.
    log_.AddSysLog("Sys:COM YKC test Start");
    EXPECT_EQ(dir_.Read("Logs/Tolvex-YKC0042.log"), "[09:00:00.000] yesterday\r\n");
    log_.LoadSysLog();
    log_.AddSysLog("Sys:after");
    auto texts = Texts(FileLines(dir_.Read("Logs/Tolvex-YKC0042.log")));
    // Yesterday's line, the line from before the join, the load's own line and "after".
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts.front(), "yesterday");
    EXPECT_EQ(texts.back(), "Sys:after");
}

TEST_F(LogTest, ResizeKeepsLinesAndAValidIndex) {
    // Starts from a fresh ring and adds the numbers 1 to count, so the texts show which lines
    // survived and in what order.
    auto fill = [](LogRing& ring, int size, int count) {
        ring = LogRing{};
        ring.Resize(size);
        for (int i = 1; i <= count; ++i) ring.Add(std::to_string(i));
    };
    struct Case {
        int size, count, newSize;
        std::vector<std::string> kept;
        int index;
    };
    const Case cases[] = {
        {5, 3, 8, {"1", "2", "3"}, 3},             // bigger, never wrapped: index unchanged
        {3, 5, 6, {"3", "4", "5"}, 3},             // bigger after wrapping: all kept, oldest first
        {10, 6, 4, {"3", "4", "5", "6"}, 0},       // smaller than the index: newest kept
        {10, 3, 3, {"1", "2", "3"}, 0},            // exactly full
        {10, 2, 5, {"1", "2"}, 2},                 // smaller, above the index
        {4, 7, 2, {"6", "7"}, 0},                  // smaller after wrapping
        {4, 3, 0, {}, 0},                          // no slots at all
    };
    for (const auto& c : cases) {
        LogRing ring;
        fill(ring, c.size, c.count);
        ring.Resize(c.newSize);
        SCOPED_TRACE(std::to_string(c.size) + "/" + std::to_string(c.count) + "->" + std::to_string(c.newSize));
        EXPECT_EQ(ring.Size(), c.newSize);
        EXPECT_EQ(ring.InOrder(), c.kept);
        // The index is the number of kept lines, or 0 when they fill the ring, so the next line
        // lands behind the newest or on the oldest.
        EXPECT_EQ(ring.writeIndex, c.index);
        // A ring without slots can hold no line, and calling back() on its empty list would be
        // undefined.
        if (c.newSize > 0) {
            ring.Add("next");
            auto after = ring.InOrder();
            EXPECT_EQ(after.back(), "next");
            // In a full ring the new line replaces the oldest: 4/7 resized to 2 holds 6 and 7,
            // then 7 and "next". With room left the count grows by one.
            EXPECT_EQ(after.size(), std::min<size_t>(c.kept.size() + 1, c.newSize));
        }
    }
    // The setter returns the size now in force.
    EXPECT_EQ(log_.SetComLogSize(50), 50);
    EXPECT_EQ(log_.ComRing().Size(), 50);
}

TEST_F(LogTest, NewSlotsStayEmptyUntilReached) {
    log_.SetSysLogSize(3);
    log_.AddSysLog("a");
    log_.SetSysLogSize(6);
    EXPECT_EQ(log_.SysRing().writeIndex, 1);
    // Growing from three to six slots must leave slots 1 to 5 empty, with no line copied or moved
    // into them.
    for (int i = 1; i < 6; ++i) EXPECT_TRUE(log_.SysRing().lines[i].empty());
}

TEST_F(LogTest, ClearComLogEmptiesEverySlot) {
    log_.AddComLog("x");
    log_.AddComLog("y");
    log_.ClearComLog();
    EXPECT_TRUE(log_.ComRing().InOrder().empty());
    EXPECT_EQ(log_.ComRing().writeIndex, 0);
    // Clearing empties the slots but does not shrink the ring.
    EXPECT_EQ(log_.ComRing().Size(), 6000);
}

// The existing List file becomes the .bak, which replaces an older .bak, so one earlier generation
// is kept.
TEST_F(LogTest, ComLogGoesToListKeepingTheOldOneAsBak) {
    dir_.Write("Logs/List-00000000.log", "previous\r\n");
    dir_.Write("Logs/List-00000000.bak", "older\r\n");
    log_.AddComLog(" [MAIN] 1Q");
    log_.SaveComLog();
    EXPECT_EQ(dir_.Read("Logs/List-00000000.bak"), "previous\r\n");
    auto lines = FileLines(dir_.Read("Logs/List-00000000.log"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Unstamped(lines[0], false), " [MAIN] 1Q");
    ASSERT_EQ(saves_.size(), 1u);
    EXPECT_TRUE(saves_[0].flushed);

    const std::string named = dir_.File("Logs/Last-00000000.log");
    log_.SaveComLog(named);
    // The same lines again: the first save did not take them out of the ring.
    EXPECT_EQ(FileLines(dir_.Read("Logs/Last-00000000.log")), lines);
    EXPECT_TRUE(saves_.back().flushed);
}

TEST_F(LogTest, DebugModeAppendsCommunicationToTheDiagnosticsFile) {
    Glob.ControllerId = "YKC0042";
    log_.AddComLog("quiet");
    // Without debug mode a communication line stays in memory and the file is not even created.
    EXPECT_FALSE(dir_.Exists("Test-YKC0042.log"));
    DebugMode = 1;
    log_.AddComLog(" [MAIN] 1A");
    log_.AddComLog("x");
    // This file has a blank after the stamp, which Texts strips; the blank left in the first text
    // is the line's own.
    EXPECT_EQ(Texts(FileLines(dir_.Read("Test-YKC0042.log"))), (std::vector<std::string>{" [MAIN] 1A", "x"}));
}

// Each failure: its log line, its code and its message, shown once.
TEST_F(LogTest, FailuresAreLoggedWithCodeAndMessage) {
    struct Case {
        std::string name;
        std::function<void(TLog&, test::TempProgDir&)> run;
        std::string linePrefix;
        int code;
        int message;
    };
    // Puts a plain file where the folder was, so that no file can be opened beneath it and the
    // save fails.
    auto logsIsAFile = [](test::TempProgDir& d) {
        fs::remove_all(d.File("Logs"));
        d.Write("Logs", "not a folder");
    };
    const Case cases[] = {
        {"sys save", [&](TLog& l, test::TempProgDir& d) { logsIsAFile(d); l.SaveSysLog(true); },
         "Err:SysLog save FAILED ErCode:", 5113, 312},
        {"plc save", [&](TLog& l, test::TempProgDir& d) { logsIsAFile(d); l.SavePlcLog(false); },
         "Err:PlcLog save FAILED", 5114, 313},
        {"com save", [&](TLog& l, test::TempProgDir& d) { logsIsAFile(d); l.SaveComLog(); },
         "Err:Log save FAILED ErCode:", 5117, 317},
        {"named com save", [](TLog& l, test::TempProgDir& d) { l.SaveComLog(d.File("none/Last.log")); },
         "Err:Log save FAILED ErCode:", 5117, 317},
        {"sys load", [](TLog& l, test::TempProgDir& d) {
             Glob.ControllerId = "YKC0042";
             // A folder under the log's name: it exists, so the load gets past the "not found"
             // case and fails on reading.
             fs::create_directories(d.File("Logs/Tolvex-YKC0042.log"));
             l.LoadSysLog();
         },
         "Err:SysLog load FAILED ErCode:", 5115, 314},
        {"plc load", [](TLog& l, test::TempProgDir& d) {
             Glob.ControllerId = "YKC0042";
             fs::create_directories(d.File("Logs/Plc-YKC0042.log"));
             l.LoadPlcLog();
         },
         "Err:PlcLog load FAILED ErCode:", 5115, 315},
        {"com add", [](TLog& l, test::TempProgDir& d) {
             DebugMode = 1;
             // The same trick for the diagnostics file, which debug mode opens when a
             // communication line is added.
             fs::create_directories(d.File("Test-00000000.log"));
             l.AddComLog("x");
         },
         "Err:ComLog add event FAILED: ErCode:", 3027, 316},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempProgDir dir;
        fs::create_directories(dir.File("Logs"));
        Glob.ControllerId = "00000000";
        DebugMode = 0;
        TLog log;
        log.SetSysLogSize(20);
        log.SetPlcLogSize(20);
        log.CreateLog();
        log.AddPlcLog("Plc:kept");
        // The sink counts the lines of the log it points at, so it has to follow the log of this
        // case.
        sink_.log = &log;
        sink_.entries.clear();
        test::ScriptedOperator op;
        OperatorScope scope(op);
        // One answer is queued for the one message box that each failure may open.
        op.Then(1, {}, "TTolvMsgDialog");

        c.run(log, dir);

        ASSERT_EQ(op.questions.size(), 1u);
        EXPECT_EQ(op.questions[0].text, Msg(c.message));
        EXPECT_EQ(op.questions[0].kind, MkError);
        EXPECT_EQ(op.questions[0].buttons, MbOk);
        ASSERT_EQ(sink_.entries.size(), 1u);
        EXPECT_EQ(sink_.entries[0].code, c.code);
        // rfind from position 0 succeeds only at the very start, so this checks the prefix.
        EXPECT_EQ(sink_.entries[0].text.rfind(c.linePrefix, 0), 0u) << sink_.entries[0].text;
        EXPECT_GT(sink_.entries[0].text.size(), c.linePrefix.size());  // the system's text follows
        // PLC failures too are reported in the system ring, so the PLC ring keeps just its own
        // line.
        EXPECT_EQ(Texts(log.PlcRing().InOrder()), std::vector<std::string>{"Plc:kept"});
        EXPECT_FALSE(fs::exists(dir.File("x.log")));
    }
    // The case's log is gone by now, and the pointer must not keep referring to it.
    sink_.log = &log_;
}

// Under the default policies a failing save reports itself through a line
// whose policy would start the same save again: one report, no loop.
TEST_F(LogTest, FailingPolicySaveReportsOnce) {
    Glob.ImedSysLogSave = Glob.ImedSysLogFlush = Glob.ImedPlcLogSave = Glob.ImedPlcLogFlush = 3;
    fs::remove_all(dir_.File("Logs"));
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, {}, "TTolvMsgDialog");
    log_.AddSysLog("Sys:trigger");
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(op.questions.size(), 1u);
    auto texts = Texts(log_.SysRing().InOrder());
    // The triggering line and one report. The report's own save attempt must not add a third line.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Sys:trigger");
    EXPECT_EQ(texts[1].rfind("Err:SysLog save FAILED ErCode:", 0), 0u);

    // A PLC save failure reports into the system ring, whose own save fails
    // too but was reported already.
    op.Then(1, {}, "TTolvMsgDialog");
    log_.AddPlcLog("Plc:trigger");
    EXPECT_TRUE(op.Done());
    // The operator keeps the earlier question, so the list holds the system failure first and then
    // the PLC one.
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), (std::vector<std::string>{Msg(312), Msg(313)}));
}

// Saving after every line into a file that cannot be written: one report for
// the whole run of failures, and one more only after a save worked again.
TEST_F(LogTest, ASaveThatKeepsFailingIsReportedOnce) {
    Glob.ImedSysLogSave = Glob.ImedSysLogFlush = 3;
    fs::remove_all(dir_.File("Logs"));
    test::ScriptedOperator op;
    OperatorScope scope(op);
    // A single answer for three failing saves, as the second and third must stay silent.
    op.Then(1, {}, "TTolvMsgDialog");
    for (const char* text : {"Sys:one", "Sys:two", "Sys:three"}) log_.AddSysLog(text);
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), std::vector<std::string>{Msg(312)});
    EXPECT_EQ(sink_.entries.size(), 1u);

    fs::create_directories(dir_.File("Logs"));
    // This save succeeds, which makes the next failure count as new and be reported again.
    log_.AddSysLog("Sys:works again");
    EXPECT_TRUE(fs::exists(dir_.File("Logs/Tolvex-00000000.log")));
    fs::remove_all(dir_.File("Logs"));
    op.Then(1, {}, "TTolvMsgDialog");
    log_.AddSysLog("Sys:fails again");
    log_.AddSysLog("Sys:and again");
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), (std::vector<std::string>{Msg(312), Msg(312)}));
}

// An identity a file name cannot hold still names the controller's files:
// its other characters become "_", and nothing lands outside Logs/.
TEST_F(LogTest, IdentityUnfitForAFileNameGivesASafeName) {
    struct Case {
        const char* id;
        const char* file;
    };
    // The replacement works on bytes: the blank gives one "_" and the two UTF-8 bytes of "č" give
    // two, hence three in a row. Dots are kept, but without slashes ".." no longer climbs to a
    // parent folder.
    const Case cases[] = {
        {"YKC 33", "Tolvex-YKC_33.log"},
        {"/../../x", "Tolvex-_.._.._x.log"},
        {"Stroj č.1", "Tolvex-Stroj___.1.log"},
    };
    for (const auto& c : cases) {
        Glob.ControllerId = c.id;
        EXPECT_EQ(SysLogPath(), dir_.File(std::string("Logs/") + c.file)) << c.id;
        // A known controller's file is written once the previous runs were joined.
        TLog log;
        log.SetSysLogSize(20);
        // No file is there to load, yet the call counts as the join, and without it the saves
        // below would be held back.
        log.LoadSysLog();
        Glob.ImedSysLogSave = Glob.ImedSysLogFlush = 3;
        std::vector<std::string> saved;
        log.SetSaveObserver([&saved](const std::string& path, bool) { saved.push_back(path); });
        for (const char* text : {"Sys:one", "Sys:two", "Sys:three"}) log.AddSysLog(text);
        // Switched off again before the next case, whose load logs a line of its own.
        Glob.ImedSysLogSave = Glob.ImedSysLogFlush = 0;
        // One save for each of the three lines, all to the same path.
        EXPECT_EQ(saved, std::vector<std::string>(3, dir_.File(std::string("Logs/") + c.file))) << c.id;
        EXPECT_TRUE(fs::exists(dir_.File(std::string("Logs/") + c.file))) << c.id;
    }
    // Where "/../../x" would have led if its slashes had been kept: up from Logs into the program
    // folder.
    EXPECT_FALSE(fs::exists(dir_.File("x.log")));
}

// A statistics failure while adding a line is reported once, not in a loop.
TEST_F(LogTest, FailedAddReportsOnce) {
    struct ThrowingSink final : ErrorSink {
        int calls = 0;
        void AddErrorToStats(int, const std::string&) override {
            ++calls;
            throw std::runtime_error("stats full");
        }
    } throwing;
    InstallErrorSink(&throwing);
    test::ScriptedOperator op;
    OperatorScope scope(op);
    // One message is expected although the sink throws twice.
    op.Then(1, {}, "TTolvMsgDialog");
    log_.AddSysLog("Err:boom", 1234);
    // Done before the checks, so the global sink does not point at a local object when the test
    // ends.
    InstallErrorSink(&sink_);
    EXPECT_EQ(throwing.calls, 2);  // the line's code and the report's own
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), std::vector<std::string>{Msg(318)});
}

}  // namespace
}  // namespace tolvex
