#include "machine/executor/JobRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "machine/JobLink.h"
#include "base/Log.h"
#include "base/Operator.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeReader.h"
#include "job/program/GcodeWords.h"
#include "job/program/NcProgram.h"
#include "job/geometry/PlineBuilder.h"
#include "machine/interrupt/InterruptDialog.h"
#include "machine/Kinematics.h"
#include "machine/executor/LineWords.h"
#include "support/TempProgDir.h"
#include "platform/WallClock.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;
using test::Arr;

LocalDateTime wallNow;
bool wallTicks = false;  // every reading is a second later than the one before
LocalDateTime WallNow() {
    if (wallTicks && ++wallNow.second == 60) wallNow.second = 0, ++wallNow.minute;
    return wallNow;
}

// Answers every question of the program load with OK.
class AcceptingOperator final : public Operator {
public:
    Answer Ask(const Question&) override { return {1, {}}; }
    void ProcessMessages() override {}
    void Show(const std::string&, const std::string&) override {}
};

// The tool stand-in whose manual change pauses the run.
class PausingTools : public StandInTools {
public:
    bool ManualToolChange(int tool) override {
        RunEnabled = false;
        return StandInTools::ManualToolChange(tool);
    }
};

class JobRunTest : public test::JobLinkTest {
protected:
    void SetUp() override {
        JobLinkTest::SetUp();
        wallNow = {2026, 12, 12, 10, 0, 0, 0};
        wallTicks = false;
        SetLocalNowSource(&WallNow);
    }
    void TearDown() override {
        SetLocalNowSource(nullptr);
        JobLinkTest::TearDown();
    }
    // Between one "0MU" and the next, how many blocks moved the axes.
    std::vector<int> MovesPerStep() {
        std::vector<int> per;
        for (const std::string& line : Ran()) {
            if (line == "0MU") per.push_back(0);
            else if (!per.empty() && (line[1] == 'L' || line[1] == 'C') && line != "0L0") ++per.back();
        }
        return per;
    }
};

// Paused from the start, every single step runs exactly one line, with "MD"
// before each wait and "MU" after it.
TEST_F(JobRunTest, SingleStepsRunOneLineEach) {
    RunEnabled = false;
    op.onProcessMessages = [] { StepRequest = true; };
    ASSERT_TRUE(Run({"G1 X1.0", "G1 X2.0", "G1 X3.0"}));
    // The set-up's "MU", then one per step; one "MD" per pause and the clean-up's.
    EXPECT_EQ(RanCount("0MU"), 4);
    EXPECT_EQ(RanCount("0MD"), 4);
    EXPECT_EQ(MovesPerStep(), (std::vector<int>{0, 1, 1, 1}));
    EXPECT_EQ(Arr(SimPosition()), (std::array<int64_t, 4>{300, 0, 0, 0}));
}

// The end button while paused skips the rest, still parks (only the axes
// that park) and writes the work-time report; the run came to its end.
TEST_F(JobRunTest, EndWhilePausedParksAndReports) {
    test::TempProgDir dir;
    std::filesystem::create_directories(dir.File("Logs"));
    PausingTools pausing;
    ToolQueriesScope scope(pausing);
    Glob.RVymenaNastroje.UsePark.X = 1;
    Glob.RVymenaNastroje.Park.X = 5;
    // Two minutes pass in the pause.
    bool paused = false;
    op.onProcessMessages = [&paused] {
        if (paused || RunEnabled) return;
        paused = true;
        wallNow.minute += 2;
        EndRequest = true;
    };
    StandAt({0, 300, 0, 0});
    ASSERT_TRUE(Run({"T3", "G1 X1.0", "G1 X2.0"}));
    EXPECT_EQ(pausing.changes, (std::vector<int>{-3}));
    EXPECT_EQ(Arr(SimPosition()), (std::array<int64_t, 4>{500, 300, 0, 0}));
    const std::string report = dir.Read("WorkTime.txt");
    EXPECT_NE(report.find("T3     2.000[min] \r\nSum    2.000[min] \r\n"), std::string::npos) << report;
    EXPECT_TRUE(std::filesystem::exists(Glob.ProgDir + "Logs/Obrab-YKC_31.log"));
}

// An empty program still parks and ends well.
TEST_F(JobRunTest, AnEmptyProgramParks) {
    Glob.RVymenaNastroje.UsePark.Y = 1;
    Glob.RVymenaNastroje.Park.Y = 2;
    EXPECT_TRUE(RunJob(NcLine()));
    EXPECT_EQ(Arr(SimPosition()), (std::array<int64_t, 4>{0, 200, 0, 0}));
}

// A park axis that crawls answers the same position to two reads while it
// still moves, and the unit takes the closing null block into its buffer at
// once: the run ends only when the unit reports the move run, at the park.
TEST_F(JobRunTest, TheRunEndsOnlyOnceTheSlowParkMoveHasRun) {
    Glob.RVymenaNastroje.UsePark.Y = 1;
    Glob.RVymenaNastroje.Park.Y = 0.05L;
    // Two steps a second: the five steps take 2.5 s.
    Glob.DefaultRychloposuv = 0.02L;
    EXPECT_TRUE(RunJob(NcLine()));
    EXPECT_EQ(Arr(SimPosition()), (std::array<int64_t, 4>{0, 5, 0, 0}));
    EXPECT_GT(RanCount("0SR6"), 1);
}

// An own rotary A beyond one turn is brought within one turn before parking,
// its sign kept.
TEST_F(JobRunTest, RotaryAIsReducedToOneTurn) {
    struct Case {
        int64_t degrees;
        const char* sent;  // nullptr: no "NA"
        int64_t after;
    } cases[] = {{725, "0NA50", 50}, {-725, "0NA-50", -50}, {359, nullptr, 3590}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        ResetIp1();
        RunEnabled = true;
        StandAt({0, 0, 0, c.degrees * 10});
        ASSERT_TRUE(RunJob(NcLine()));
        EXPECT_EQ(RanOf({"0NA"}), c.sent ? Strings{c.sent} : Strings{});
        EXPECT_EQ(SimPosition().A, c.after);
    }
}

// A unit that refuses the override reset before parking ends the run as
// failed with its error line, without parking and without starting the end
// of the program again and again.
TEST_F(JobRunTest, ARefusedOverrideResetEndsTheRunAsFailed) {
    Glob.RVymenaNastroje.UsePark.X = 1;
    Glob.RVymenaNastroje.Park.X = 5;
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("XM", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
    });
    EXPECT_FALSE(RunJob(NcLine()));
    EXPECT_TRUE(Logged("Err:Cycle end FAILED, XM100 refused"));
    EXPECT_EQ(RanCount("0XM100"), 1);
    EXPECT_EQ(SimPosition().X, 0);
}

// A halt in the middle of the run ends it as failed, and the report is
// still written.
TEST_F(JobRunTest, AHaltEndsTheRunButTheCleanUpRuns) {
    test::TempProgDir dir;
    std::filesystem::create_directories(dir.File("Logs"));
    wallTicks = true;
    // The halt is served by the interrupt handler: the operator stops there.
    op.Then(IntrStop, "", IntrDialogName);
    ASSERT_FALSE(Run({"T1", "M1", "G1 X50.0", "G1 X60.0"}));
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(RanCount("0H"), 1);
    EXPECT_EQ(RanOf({"0M"}).back(), "0MD");
    EXPECT_LT(SimPosition().X, 6000);
    EXPECT_NE(dir.Read("WorkTime.txt").find("T1  "), std::string::npos);
}

// The program's last point, read from its lines: the G0, G1, G2 and G3
// lines' axis words, each on the point before.
AxisPos4 LastPoint(const NcLines& lines, AxisPos4 p) {
    std::string up;
    for (std::string_view text : lines) {
        up.assign(text);
        CutLineComment(up);
        const std::string_view cmd = CommandPart(up);
        for (const char* w : {"G0", "G1", "G2", "G3"})
            if (HasWord(cmd, w)) ParsePointLine(cmd, 0, p);
    }
    return p;
}

std::string CorpusFile(const char* name) {
    const char* root = std::getenv("TOLVEX_CORPUS");
    if (!root) return {};
    const std::string path = std::string(root) + "/gcode/" + name;
    return std::filesystem::exists(path) ? path : std::string();
}

// A real program runs to its end where its last point is, also when the
// link loses, garbles, delays or busies one answer in a hundred; no block
// runs twice and none is skipped.
TEST_F(JobRunTest, ARealProgramEndsAtItsLastPoint) {
    const std::string file = CorpusFile("ugs_arc_rword_test_sketchucam.gcode");
    if (file.empty()) GTEST_SKIP() << "TOLVEX_CORPUS is not set";
    {
        AcceptingOperator accepting;
        OperatorScope scope(accepting);
        PlineAreaScope area;
        // The program's first move has no full point: the reader's check would stop it.
        GcodeCfg.KontrolaPoVymene = 0;
        SaveGcodeCfg();
        ASSERT_TRUE(LoadGcode(file).Loaded);
    }
    ASSERT_GT(NcLineList.Count(), 100u);
    const AxisSteps4 expected = MmToStepsIp1(LastPoint(NcLineList, {}));

    std::map<std::string, int> clean;
    for (bool faults : {false, true}) {
        SCOPED_TRACE(faults ? "with faults" : "clean");
        ResetIp1();
        sim::SetBufferCapacity(link.sim, '0', 16);
        StandAt({0, 0, 0, 0});
        RunEnabled = true;
        if (faults) {
            sim::FaultRates rates;
            rates.drop = rates.garble = rates.delay = rates.busy = 0.25;
            rates.delayMs = 250;
            rates.seed = 31;
            link.sim.SetFaultRates(rates);
        }
        ASSERT_TRUE(RunJob(NcLineList.Head()));
        EXPECT_EQ(Arr(SimPosition()), Arr(expected));
        std::map<std::string, int> counts;
        for (const auto& [text, n] : link.sim.ExecutionCounts())
            if ((text[1] == 'L' || text[1] == 'C') && text != "0L0") counts[text] = n;
        if (!faults) clean = counts;
        else {
            EXPECT_FALSE(link.sim.Injected().empty());
            EXPECT_EQ(counts, clean);
        }
        link.sim.SetFaultRates({});
    }
    NcLineList.Clear();
    GcodeCfg = RGcodeCfg{};
}

}  // namespace
}  // namespace tolvex
