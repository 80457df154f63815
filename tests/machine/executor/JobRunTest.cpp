#include "base/runstate/LocalOffset.h"
#include "machine/executor/JobRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "unitsim/SimText.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "dialogs/MessageBox.h"
#include "base/Operator.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeReader.h"
#include "job/program/GcodeWords.h"
#include "job/program/NcProgram.h"
#include "job/readers/NcpReader.h"
#include "job/geometry/PlineBuilder.h"
#include "machine/interrupt/InterruptDialog.h"
#include "machine/Kinematics.h"
#include "machine/executor/LineWords.h"
#include "machine/moves/PositionReadback.h"
#include "machine/JobLink.h"
#include "job/view/PathBuffers.h"
#include "support/TempProgDir.h"
#include "platform/WallClock.h"
#include "support/AcceptingOperator.h"
#include "support/CorpusFile.h"

namespace tolvex {
namespace {

using test::AcceptingOperator;

using Strings = std::vector<std::string>;
using test::Arr;

LocalDateTime wallNow;
bool wallTicks = false;  // every reading is a second later than the one before
LocalDateTime WallNow() {
    if (wallTicks && ++wallNow.second == 60) wallNow.second = 0, ++wallNow.minute;
    return wallNow;
}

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
    // How many packets the unit received (their closing lines).
    int PacketsSent() {
        int n = 0;
        for (const std::string& line : link.sim.Received()) n += line.find("0*E") != std::string::npos;
        return n;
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
// The positions read while the job runs are the view's executed path; the
// last one is where the unit stopped.
TEST_F(JobRunTest, ASimulatedJobLeavesItsExecutedPath) {
    Glob.GLDrawPathDone = 1;
    ASSERT_TRUE(Run({"G1 X1.0 F600", "G1 X2.0 Y1.0"}));
    ASSERT_GT(JobPaths.Done.Count, 0);
    const TVertex& last = JobPaths.Done.Vtx[static_cast<size_t>(JobPaths.Done.Count - 1)];
    EXPECT_FLOAT_EQ(last.x, 2);
    EXPECT_FLOAT_EQ(last.y, 1);
}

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

// Paused before every line: the pause stands only once the line before it
// has run, on a unit that holds blocks too, so each step is seen whole
// before the next one, and the run's "MD" and the position it reads find
// the axes at rest.
TEST_F(JobRunTest, EachPauseWaitsForTheLineBeforeItToRun) {
    int pauses = 0, whileMoving = 0;
    Before("MD", [&](sim::Unit& u, const std::string&) {
        ++pauses;
        whileMoving += !u.moves.buffer.empty();
    });
    RunEnabled = false;
    op.onProcessMessages = [] { StepRequest = true; };
    ASSERT_TRUE(Run({"G1 X10.0 F5", "G1 X20.0", "G1 X30.0"}));
    EXPECT_EQ(pauses, 4);
    EXPECT_EQ(whileMoving, 0);
    EXPECT_EQ(MovesPerStep(), (std::vector<int>{0, 1, 1, 1}));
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
    Glob.ControllerId = "YKC 32";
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
    // The run's log is named after the controller that answered, as every
    // other log, not after the identity the configuration saved.
    EXPECT_TRUE(std::filesystem::exists(Glob.ProgDir + "Logs/Obrab-YKC_32.log"));
    EXPECT_FALSE(std::filesystem::exists(Glob.ProgDir + "Logs/Obrab-YKC_31.log"));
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

// A counter set while A still turns would count on with the turning axis:
// the G92 and the end's reduction to one turn wait until the axes stand, so
// the unit's counter ends where the program says (10 steps a degree).
TEST_F(JobRunTest, CountersAreSetOnlyOnceTheAxesStand) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> lines;
        int64_t a;
    } cases[] = {
        {"preset between two turns", {"G1 A90.0", "G92 A0", "G1 A10.0"}, 100},
        {"reduced at the end", {"G1 A725.0"}, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        RunEnabled = true;
        StandAt({0, 0, 0, 0});
        ASSERT_TRUE(Run(c.lines));
        EXPECT_EQ(SimPosition().A, c.a);
        EXPECT_EQ(CurSteps.A, c.a);
    }
}

// A job runs where the reference points and its own G52 place it: the
// program's coordinates plus the global reference point, less the local one,
// plus the shift (100 steps a mm on X and Y, 10 a degree on A). The machine
// stands at its zero, so Z, which the lines leave out, stays there.
TEST_F(JobRunTest, TheJobRunsWhereTheReferencePointsAndItsG52PlaceIt) {
    struct Case {
        const char* name;
        AxisPos4 glob, loc;
        std::initializer_list<const char*> lines;
        std::array<int64_t, 4> at;
        Strings presets;  // the counter settings of G92
    } cases[] = {
        {"G52 on the reference point", {100, 50, -20, 0}, {}, {"G52 X5", "G1 X0 Y0 F10"}, {10500, 5000, 0, 0}, {}},
        {"the local point sits on the reference point", {100, 50, -20, 0}, {10, 5, 0, 0}, {"G1 X10.0 Y5.0"},
         {10000, 5000, 0, 0}, {}},
        {"a later G52 changes only the axes it names", {100, 50, 0, 0}, {}, {"G52 X5 Y-5", "G1 X0 Y0", "G52 Y2", "G1 X1.0"},
         {10600, 5200, 0, 0}, {}},
        {"rotary A through its reference", {0, 0, 0, 90}, {0, 0, 0, 30}, {"G1 A10.0"}, {0, 0, 0, 700}, {}},
        {"G92 sets A's counter in machine coordinates", {0, 0, 0, 90}, {}, {"G92 A0", "G1 A10.0"}, {0, 0, 0, 1000},
         {"0NA900"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        RunEnabled = true;
        Glob.RefBodGlob = c.glob;
        Glob.RefBodLoc = c.loc;
        G52Offset = {};
        StandAt({0, 0, 0, 0});
        ASSERT_TRUE(Run(c.lines));
        EXPECT_EQ(Arr(SimPosition()), c.at);
        EXPECT_EQ(RanOf({"0NA"}), c.presets);
    }
}

// The unit refuses the start's feed (the run's first speed): no line runs
// and the job failed, although the end sequence could park. The operator is
// told why, as for any early end.
TEST_F(JobRunTest, ARefusedStartFeedFailsTheJob) {
    int speeds = 0;
    link.sim.Edit([&speeds](sim::UnitSim& s) {
        s.Main().On("V", [&speeds](sim::Unit& u, const std::string& args) {
            int64_t v = 0;
            if (++speeds == 1 || !sim::Whole(args, v) || v < 1) return sim::Reply::Error(5);
            u.moves.speed = v;
            return sim::Reply::Ok();
        });
    });
    op.Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(Run({"G1 X5.0", "G1 X10.0"}));
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, Msg(423) + "\r\n" + Msg(424) + " 0V2000\r\n" + Msg(35));
    EXPECT_GT(speeds, 0);
    EXPECT_EQ(Moves(), Strings{});
    EXPECT_EQ(SimPosition().X, 0);
    EXPECT_EQ(RanOf({"0M"}).back(), "0MD") << "the clean-up ran";
}

// With packets on, the move blocks go out gathered: a job of arcs and lines
// ends at its last point with every block run once, as without packets. A
// unit that holds fewer blocks than a packet has answers it busy for ever
// (it takes nothing of a packet it has no room for): once the axes stand,
// the job ends failed within the settling time instead of hanging.
TEST_F(JobRunTest, JobsRunWithPackets) {
    const std::initializer_list<const char*> job = {"G1 X5.0 F20", "G2 X25.0 Y0.0 I10.0 J0.0",
                                                    "G3 X25.0 Y0.0 I-5.0 J0.0", "G1 X30.0 Y5.0"};
    struct Case {
        const char* name;
        bool packets;
        int buffer;
        bool ends;
    } cases[] = {
        {"single blocks", false, 16, true},
        {"packets", true, 16, true},
        {"packets larger than the unit's buffer", true, 4, false},
    };
    InstallMachinePositionPolls();
    std::map<std::string, int> single;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        RunEnabled = true;
        sim::SetBufferCapacity(link.sim, '0', c.buffer);
        StandAt({0, 0, 0, 0});
        Glob.PackEn = c.packets;
        Glob.PackLen = 12;
        // A job that cannot end tells the operator why.
        if (!c.ends) op.Then(MrOk, {}, MsgDialogName);
        EXPECT_EQ(Run(job), c.ends);
        std::map<std::string, int> counts;
        for (const auto& [text, n] : link.sim.ExecutionCounts())
            if ((text[1] == 'L' || text[1] == 'C') && text != "0L0") counts[text] = n;
        if (!c.packets) single = counts;
        if (c.packets) {
            EXPECT_GT(PacketsSent(), 0) << "packets were used";
        }
        if (c.ends) {
            EXPECT_EQ(Arr(SimPosition()), (std::array<int64_t, 4>{3000, 500, 0, 0}));
            EXPECT_EQ(counts, single);
        } else {
            EXPECT_EQ(CountComLines(" [MAIN] ; ===PacketBusy timeout=== "), 1);
            ASSERT_FALSE(op.questions.empty());
            EXPECT_NE(op.questions.back().text.find(Msg(426)), std::string::npos) << op.questions.back().text;
            for (const auto& [text, n] : counts) EXPECT_LE(n, single[text]) << text << " ran twice";
        }
        Log.ClearComLog();
    }
    Glob.PackEn = 0;
    RemoveMachinePositionPolls();
}

// The laser's automatic start switches the beam off before a rapid move; a
// unit that does not take the switch-off stops the job before the rapid:
// the beam never travels.
TEST_F(JobRunTest, ALaserThatDoesNotGoOffStopsTheJobBeforeTheRapid) {
    Glob.Laser[0].AutoStart = 1;
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("O0,", [](sim::Unit&, const std::string& args) {
            return args == "FF" ? sim::Reply::Error(5) : sim::Reply::Ok();
        });
    });
    op.Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(Run({"G0 X1.0", "G1 X5.0", "G0 X10.0", "G1 X12.0"}));
    // The operator is told where and why the job stopped, and that the
    // laser stays on (the unit refuses its switch-off), in the one box.
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, Msg(423) + " 3: G0 X10.0\r\n" + Msg(424) + " 0O0,FF\r\n" + Msg(35) + "\r\n" +
                                        Msg(572) + "\r\n" + Msg(574));
    EXPECT_EQ(RanCount("0O0,FD"), 1) << "the beam went on for the cut";
    EXPECT_EQ(Moves(), (Strings{"0L100", "0L400"})) << "no rapid move with the beam on";
    Glob.Laser[0].AutoStart = 0;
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
    op.Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(RunJob(NcLine()));
    EXPECT_TRUE(Logged("Err:Cycle end FAILED, XM100 refused"));
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, Msg(423) + "\r\n" + Msg(424) + " 0XM100\r\n" + Msg(35));
    EXPECT_EQ(RanCount("0XM100"), 1);
    EXPECT_EQ(SimPosition().X, 0);
    EXPECT_EQ(UnitFeedOverride, 0) << "the unit's override is not known";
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
// An NCP program gives a move its feed on the move's own line (VEL in
// thousandths of a millimetre per second): the unit runs each move at the
// feed programmed for it, not at the feed in force before it (the default
// 20 mm/s). The unit's speed value is its leading axis's steps per second
// (100 per mm), so the path's speed is that times the move's length over
// the leading axis's part of it.
TEST_F(JobRunTest, AnNcpMoveRunsAtTheFeedOfItsOwnLine) {
    test::TempProgDir dir;
    std::filesystem::create_directories(dir.File("Logs"));
    dir.Write("part.ncp", "MOVEABS X0 Y0 Z0\r\nMOVEABS X5000 VEL 2000\r\nMOVEABS X10000 Y3000 VEL 6000\r\n"
                          "CWREL X2000 Y0 I1000 J0 VEL 500\r\n");
    Glob.InputFiltr = 0.01L;
    // As the program's load does: an earlier test's program left in memory
    // would run first.
    NcLineList.Clear();
    {
        AcceptingOperator accepting;
        OperatorScope scope(accepting);
        LoadNCP(dir.File("part.ncp"));
    }
    StandAt({0, 0, 0, 0});
    ASSERT_TRUE(RunJob(NcLineList.Head()));
    // The path speed (mm/s) of each block that moved the axes, with the
    // speed value in force when it ran.
    std::vector<double> feeds;
    long long value = 0;
    for (const std::string& line : RanOf({"0V", "0L", "0C"})) {
        if (line[1] == 'V') {
            // The speed value, not the velocity limits ("VL").
            if (line.size() > 2 && std::isdigit(static_cast<unsigned char>(line[2]))) value = std::stoll(line.substr(2));
            continue;
        }
        if (line == "0L0") continue;
        double dx = 0, dy = 0;
        std::sscanf(line.c_str() + 2, "%lf,%lf", &dx, &dy);
        feeds.push_back(static_cast<double>(value) / 100 * std::hypot(dx, dy) / std::max(std::fabs(dx), std::fabs(dy)));
    }
    ASSERT_GE(feeds.size(), 4u);
    EXPECT_NEAR(feeds[0], 2, 0.01);
    EXPECT_NEAR(feeds[1], 6, 0.01);
    for (size_t i = 2; i < feeds.size(); ++i) EXPECT_NEAR(feeds[i], 0.5, 0.02) << "chord " << i - 1;
    EXPECT_EQ(Arr(SimPosition()), (std::array<int64_t, 4>{1200, 300, 0, 0}));
    NcLineList.Clear();
}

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

// A real program runs to its end where its last point is, also when the
// link loses, garbles, delays or busies one answer in a hundred; no block
// runs twice and none is skipped.
TEST_F(JobRunTest, ARealProgramEndsAtItsLastPoint) {
    const std::string file = test::CorpusFile("gcode/ugs_arc_rword_test_sketchucam.gcode");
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

    // The same run with the move blocks gathered into packets of at most 14
    // commands, which the unit's 16 blocks hold.
    std::map<std::string, int> clean;
    for (const auto& [packets, faults] : {std::pair{false, false}, {false, true}, {true, false}, {true, true}}) {
        SCOPED_TRACE(faults ? "with faults" : "clean");
        SCOPED_TRACE(packets ? "packets" : "single blocks");
        ResetIp1();
        sim::SetBufferCapacity(link.sim, '0', 16);
        StandAt({0, 0, 0, 0});
        RunEnabled = true;
        Glob.PackEn = packets;
        Glob.PackLen = 15;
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
        if (!faults && !packets) {
            clean = counts;
        } else {
            if (faults) {
                EXPECT_FALSE(link.sim.Injected().empty());
            }
            EXPECT_EQ(counts, clean);
        }
        if (packets) {
            EXPECT_GT(PacketsSent(), 0) << "packets were used";
        }
        link.sim.SetFaultRates({});
    }
    Glob.PackEn = 0;
    NcLineList.Clear();
    GcodeCfg = RGcodeCfg{};
}

}  // namespace
}  // namespace tolvex
