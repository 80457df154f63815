#include "mainwindow/common/MainTexts.h"
#include "mainwindow/cycle/MachiningCycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "base/MainWindowControls.h"
#include "base/MsgTable.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "dialogs/IgnoredLines.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SmallDialogs.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeReader.h"
#include "job/program/NcProgram.h"
#include "machine/JobLink.h"
#include "machine/InputWords.h"
#include "machine/io/IpOutputs.h"
#include "machine/OutputStates.h"
#include "config/records/DioUnits.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "machine/io/MachineModes.h"
#include "config/records/OutputSettings.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "support/EnglishTexts.h"
#include "support/LogLines.h"
#include "support/TempProgDir.h"
#include "tools/JobTools.h"
#include "mainwindow/supervision/HardwareButtons.h"
#include "mainwindow/jobfiles/CycleCounter.h"
#include "mainwindow/common/MachineLock.h"
#include "mainwindow/supervision/SupervisionTick.h"
#include "machine/sequences/SequenceScope.h"
#include "unitsim/IoCommands.h"
#include "unitsim/NoisyInputs.h"
#include "job/program/LoadedJob.h"
#include "support/CorpusFile.h"
#include "base/runstate/MagazineState.h"

namespace tolvex {
namespace {

// A loaded NC program on the simulated router with every readiness
// condition met; the PLC events that run are recorded, and the ones in
// `failing` fail that many times.
class MachiningCycleTest : public test::JobLinkTest {
protected:
    void SetUp() override {
        JobLinkTest::SetUp();
        InitMainTexts();
        std::filesystem::create_directories(dir.File("Logs"));
        std::filesystem::create_directories(dir.File("Int"));
        savedPlc_ = RPlc;
        LinkOpen = true;
        MachineHomed = true;
        IpolIdOk = true;
        MagStatusOk = 1;
        DynCorrOk = InputStabOk = DiskOk = RamOk = true;
        JobToolsAvailable = LayerToolsOk = ClampsOk = JobListOk = true;
        LoadedJob.MinMaxOk = 1;
        Glob.Limit[0] = {500, 500, -200, 0};
        Glob.ControllerId = "YKC31";
        LoadedJob.JobFileName = "/jobs/deska.nc";
        for (int layer = 1; layer <= 64; ++layer) Glob.Layer[static_cast<size_t>(layer)].Run = 1;
        Glob.Layer[1].Use = 1;
        RunEnabled = false;
        RPlc.EventProps.assign(10, TPlcEventProps{});
        InstallPlcEventRunner([this](int event) {
            events.push_back(event);
            if (failing[event] > 0) {
                --failing[event];
                return false;
            }
            return true;
        });
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(2000);
    }
    void TearDown() override {
        InstallPlcEventRunner(nullptr);
        RPlc = savedPlc_;
        NcLineList.Clear();
        FreeJobLists();
        GcodeCfg = RGcodeCfg{};
        JobLinkTest::TearDown();
    }

    void Load(std::initializer_list<const char*> lines) {
        NcLineList.Clear();
        for (const char* l : lines) NcLineList.Append(l);
    }
    // The cycle's own events: start (2) and end (3).
    std::vector<int> CycleEvents() const {
        std::vector<int> out;
        for (int e : events)
            if (e == 2 || e == 3) out.push_back(e);
        return out;
    }
    int32_t Counter() { return GetCycleCounter(LoadedJob.JobFileName); }
    // The message windows opened since the operator's displays were cleared.
    std::vector<MessageWindowSetup> MessageWindows() {
        std::vector<MessageWindowSetup> out;
        for (const std::string& text : op.TextsOn(Display::MessageWindow))
            if (!text.empty()) out.push_back(DecodeMessageWindow(text));
        return out;
    }

    // A job of long cuts during which `spoil` takes the units away: the
    // program reports link failures as it does at its start. The job ends
    // early and the operator reads one box for the one failure, naming its
    // cause; the cycle's log counts it.
    void ExpectOneBoxWhenTheUnitsGo(const std::function<void()>& spoil) {
        ComErrReport = 1;
        LogComErrors = 1;
        Load({"G1 X100.0", "G1 X0.0", "G1 X100.0", "G1 X0.0"});
        bool spoiled = false;
        op.onProcessMessages = [&] {
            if (spoiled || SimPosition().X < 500) return;
            spoiled = true;
            spoil();
        };
        op.Then(MrOk, {}, MsgDialogName);
        EXPECT_FALSE(RunCycle());
        op.onProcessMessages = nullptr;
        link.sim.ClearFaults();
        link.sim.SetFaultRates({});
        EXPECT_TRUE(spoiled);
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(op.TextsOf(MsgDialogName).size(), 1u);
        EXPECT_FALSE(test::Logged("Sys:Com Errors=0"));
        EXPECT_TRUE(test::LoggedWith("Sys:Com Errors="));
        ComErrReport = LogComErrors = 0;
        EXPECT_FALSE(GiveUpLatched()) << "the cycle settles what it gave up on";
        ClearGiveUp();
    }

    test::TempProgDir dir;
    std::vector<int> events;
    std::map<int, int> failing;

private:
    TRPlc savedPlc_;
};

TEST_F(MachiningCycleTest, ACycleRunsTheProgramBetweenItsEventsAndCountsIt) {
    Load({"G1 X1.0", "G1 X2.0 Y1.0"});
    ObrabMnuClick();
    EXPECT_EQ(test::Arr(SimPosition()), (std::array<int64_t, 4>{200, 100, 0, 0}));
    EXPECT_EQ(CycleEvents(), (std::vector<int>{2, 3}));
    EXPECT_EQ(Counter(), 1);
    EXPECT_EQ(Rstatistic.CyclesStart, 1);
    EXPECT_FALSE(CycleRunning);
    EXPECT_TRUE(test::Logged("Sys:Cycle End"));
    EXPECT_TRUE(test::Logged("Usr:CycleStart End"));
    EXPECT_TRUE(MainWindowStandIn().pollTimer) << "the supervision runs again";
    // The buffer was cleared before anything moved.
    const std::vector<std::string> ran = Ran();
    const auto clear = std::find(ran.begin(), ran.end(), "0D");
    const auto move = std::find_if(ran.begin(), ran.end(), [](const std::string& l) { return l.rfind("0L", 0) == 0; });
    EXPECT_LT(clear, move);
}

// In step mode the program waits before its first line: nothing moves
// until Start, a step or End, and End before the first line runs none.
TEST_F(MachiningCycleTest, StepModeRunsNothingBeforeTheOperatorsWord) {
    Glob.GcodeStep = 1;
    const struct {
        const char* name;
        void (*press)();
        std::array<int64_t, 4> end;
    } cases[] = {
        {"start", SBtnStartStopClick, {300, 0, 0, 0}},
        {"step", SBtn1KrokClick, {300, 0, 0, 0}},
        {"end", SBtnKonecClick, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        Load({"G1 X1.0", "G1 X2.0", "G1 X3.0"});
        int pumps = 0;
        bool movedBefore = false;
        op.onProcessMessages = [&] {
            // The first waits: the run stands before its first line.
            if (++pumps < 5) {
                movedBefore = movedBefore || SimPosition().X != 0;
                return;
            }
            if (pumps == 5 || c.press == SBtn1KrokClick) c.press();
        };
        EXPECT_EQ(RunCycle(), true);
        EXPECT_FALSE(movedBefore);
        EXPECT_EQ(test::Arr(SimPosition()), c.end);
    }
}

// The run key of step mode is captioned from the main window's texts,
// which the language file replaces ("StrStart", "StrStop").
TEST_F(MachiningCycleTest, TheStepModesRunKeySpeaksTheLanguageFilesWords) {
    ApplyMainTextLine("STRSTART", "Start/continue");
    ApplyMainTextLine("STRSTOP", "Stop!");
    Glob.GcodeStep = 1;
    Load({"G1 X1.0", "G1 X2.0"});
    int pumps = 0;
    op.onProcessMessages = [&] {
        if (++pumps == 3) SBtnStartStopClick();
    };
    EXPECT_EQ(RunCycle(), true);
    InitMainTexts();
    std::vector<std::string> captions;
    for (const auto& s : op.shown)
        if (s.target == "SbtnStartStop") captions.push_back(s.text);
    EXPECT_EQ(captions, (std::vector<std::string>{"Start/continue", "Stop!"}));
}

TEST_F(MachiningCycleTest, UnitsGoneInAJobGiveOneBoxAndAreCounted) {
    ExpectOneBoxWhenTheUnitsGo([this] {
        for (int i = 0; i < 2000; ++i) link.sim.Inject(sim::Fault::Close);
    });
}

TEST_F(MachiningCycleTest, UnitsAnsweringOnlyGarbleInAJobGiveOneBoxAndAreCounted) {
    ExpectOneBoxWhenTheUnitsGo([this] {
        sim::FaultRates rates;
        rates.garble = 100;
        link.sim.SetFaultRates(rates);
    });
}

TEST_F(MachiningCycleTest, AFailedCycleCountsOnlyWithoutCountFullCycles) {
    // The program is empty: the cycle is refused with message 9 and fails.
    const struct {
        uint8_t countFull;
        int32_t counter;
    } cases[] = {{1, 0}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.countFull);
        std::filesystem::remove(CycleCounterFile());
        Glob.CountFullCycles = c.countFull;
        NcLineList.Clear();
        op.Then(MrOk, {}, MsgDialogName);
        ObrabMnuClick();
        EXPECT_EQ(op.TextsOf(MsgDialogName).back(), Msg(9));
        EXPECT_TRUE(test::Logged("Err:No data"));
        EXPECT_EQ(Counter(), c.counter);
    }
    // A cycle that ran counts either way.
    Load({"G1 X1.0"});
    ObrabMnuClick();
    EXPECT_EQ(Counter(), 2);
}

// With the English language file the refusal is English, the value in its
// place.
TEST_F(MachiningCycleTest, ARefusedDefaultFeedIsToldInTheLanguageFile) {
    test::ShippedEnglish english;
    ASSERT_TRUE(english.loaded);
    Load({"G1 X1.0"});
    Glob.DefaultPosuv = 0;
    StandAt({0, 0, 0, 0});
    op.Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(RunCycle());
    EXPECT_EQ(op.TextsOf(MsgDialogName),
              std::vector<std::string>{"Error: cannot start, the default feed (mm/s) 0.000 is out of the unit's range "
                                       "(General machining parameters, DefaultPosuv)"});
}

// The run starts at the default feed: one whose speed value the unit would
// refuse (0, below its smallest or above its largest value; 100 steps per
// mm here) stops the cycle with a message naming the setting, before
// anything is sent; a usable one runs the job.
TEST_F(MachiningCycleTest, ADefaultFeedTheUnitRefusesIsNeverSent) {
    const struct {
        long double feed;
        int32_t minValue;
        bool runs;
    } cases[] = {
        {0, 1, false}, {0.004L, 1, false}, {0.05L, 10, false}, {1001, 1, false}, {20, 1, true}, {0.1L, 10, true},
    };
    Load({"G1 X1.0"});
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.feed));
        Glob.DefaultPosuv = c.feed;
        Glob.MinSpeedValue = c.minValue;
        StandAt({0, 0, 0, 0});
        events.clear();
        op.questions.clear();
        if (!c.runs) op.Then(MrOk, {}, MsgDialogName);
        EXPECT_EQ(RunCycle(), c.runs);
        EXPECT_TRUE(op.Done());
        if (c.runs) {
            EXPECT_EQ(SimPosition().X, 100);
            continue;
        }
        ASSERT_EQ(op.TextsOf(MsgDialogName).size(), 1u);
        const std::string text = op.TextsOf(MsgDialogName).back();
        EXPECT_NE(text.find("Defaultní posuv (mm/s)"), std::string::npos) << text;
        EXPECT_NE(text.find("DefaultPosuv"), std::string::npos) << text;
        // The end steps put the lamps back to Ready; nothing of the job went out.
        for (std::string line : link.sim.Received()) {
            if (!line.empty() && line[0] == '!') line.erase(0, 1);
            for (const char* job : {"0V", "0D", "0L", "0T", "0MU"}) EXPECT_NE(line.rfind(job, 0), 0u) << line;
        }
        EXPECT_TRUE(CycleEvents().empty()) << "not even the cycle's start event ran";
        EXPECT_FALSE(CycleRunning);
    }
}

// The supervision showed the limits' cause for a job beyond the travel; a
// job that fits was loaded while the main window was not the active one,
// so no pass came since. The lock, judged at the start, is open: the job
// runs and the stale box goes. An interrupt's box still refuses the start.
TEST_F(MachiningCycleTest, AStaleLockCauseOnTheBoxDoesNotRefuseTheStartAnInterruptDoes) {
    Load({"G1 X1.0"});
    Glob.RequireMinMaxOk = 1;
    LoadedJob.MinMaxOk = 0;
    UiMode = UiIdle;
    ResetSupervision();
    IntTimerTimer(true);
    ASSERT_TRUE(InterruptBox.visible);
    ASSERT_EQ(InterruptBox.text, "Dráhy mimo limity");
    LoadedJob.MinMaxOk = 1;
    EXPECT_TRUE(RunCycle());
    EXPECT_TRUE(op.TextsOf(MsgDialogName).empty());
    EXPECT_FALSE(test::LoggedWith("Err:Interupt active"));
    EXPECT_EQ(SimPosition().X, 100);
    EXPECT_FALSE(InterruptBox.visible);

    ShowInterruptBox(true);
    ShowInterruptLabel("Intr: Kryt");
    op.Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(RunCycle());
    EXPECT_TRUE(test::Logged("Err:Interupt active (Intr: Kryt)"));
    EXPECT_EQ(op.TextsOf(MsgDialogName), (std::vector<std::string>{"Chyba:nelze spustit, aktivní přerušení"}));
    EXPECT_EQ(SimPosition().X, 100);
    ResetSupervision();
}

// A failed cycle-end event answered Retry runs event 3 again, not the program.
TEST_F(MachiningCycleTest, RetryOfTheCycleEndRepeatsOnlyItsEvent) {
    RPlc.PlcErrStopMach = 1;
    RPlc.EventProps[3].Retry = 1;
    failing[3] = 1;
    op.Then(static_cast<int>(OutRetryChoice::Retry), {}, OutRetryDialogName);
    Load({"G1 X1.0"});
    EXPECT_TRUE(RunCycle());
    EXPECT_EQ(CycleEvents(), (std::vector<int>{2, 3, 3}));
    EXPECT_EQ(Moves().size(), 1u) << "the program ran once";
    EXPECT_EQ(SimPosition().X, 100);
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].items, std::vector<std::string>{"Chyba konce obrábění"});
    EXPECT_TRUE(op.Done());
}

// A failed cycle-start event without the show-dialog property asks nothing
// and halts at once; with its quit property the cycle ends before the job.
TEST_F(MachiningCycleTest, AStartEventWithoutTheDialogHaltsAtOnce) {
    RPlc.PlcErrStopMach = 1;
    RPlc.EventProps[2].Quit = 1;
    failing[2] = 1;
    Load({"G1 X1.0"});
    EXPECT_FALSE(RunCycle());
    EXPECT_TRUE(op.questions.empty());
    EXPECT_TRUE(Halted);
    EXPECT_EQ(CycleEvents(), std::vector<int>{2});
    EXPECT_EQ(test::Arr(SimPosition()), (std::array<int64_t, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(test::Logged("Sys:Cycle End"));
}

// A start event that switched the coolant on before its failing line, ended
// by the operator or by its quit property: the cycle it ends leaves the
// unit's outputs as they were before it, not the coolant running.
TEST_F(MachiningCycleTest, AStartEventEndedAfterSwitchingAnOutputLeavesItOff) {
    struct Case {
        const char* name;
        bool dialog;
    } const cases[] = {{"ended in the dialog", true}, {"quit without the dialog", false}};
    const uint8_t before = sim::IoOf(link.sim, '0').outputs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RPlc.PlcErrStopMach = 1;
        RPlc.EventProps[2] = TPlcEventProps{};
        RPlc.EventProps[2].Retry = c.dialog ? 1 : 0;
        RPlc.EventProps[2].Quit = c.dialog ? 0 : 1;
        InstallPlcEventRunner([this](int event) {
            events.push_back(event);
            if (event != 2) return true;
            SetCoolantOn(false);
            return false;
        });
        if (c.dialog) op.Then(static_cast<int>(OutRetryChoice::End), {}, OutRetryDialogName);
        Load({"G1 X1.0"});
        EXPECT_FALSE(RunCycle());
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(sim::IoOf(link.sim, '0').outputs, before);
        EXPECT_EQ(OutputStates.CoolantOn[0], 0);
        EXPECT_EQ(test::Arr(SimPosition()), (std::array<int64_t, 4>{0, 0, 0, 0}));
        Halted = false;
    }
}

// Without the quit property either, the failed start goes on: the job runs
// to its end, never started only to be halted at its first move.
TEST_F(MachiningCycleTest, AStartEventWithoutDialogOrQuitRunsTheWholeJob) {
    RPlc.PlcErrStopMach = 1;
    failing[2] = 1;
    Load({"G1 X1.0", "G1 X2.0 Y1.0"});
    EXPECT_TRUE(RunCycle());
    EXPECT_TRUE(op.questions.empty());
    EXPECT_FALSE(Halted);
    EXPECT_FALSE(HaltRequest);
    EXPECT_EQ(test::Arr(SimPosition()), (std::array<int64_t, 4>{200, 100, 0, 0}));
    EXPECT_EQ(CycleEvents(), (std::vector<int>{2, 3}));
    EXPECT_FALSE(test::LoggedWith("Sys:Flag HALT"));
}

// A cycle refused at the cover check has run its start event: the end
// event, the mode back to Ready, the operator screen and the end line
// follow, whether the cover was open or its input could not be read.
TEST_F(MachiningCycleTest, ARefusalAtTheCoverEndsTheCycleItStarted) {
    struct Case {
        const char* name;
        uint16_t inputs;
        bool unreadable;
        const char* line;
    } cases[] = {
        {"cover open", 0, false, "Err:Cover open"},
        {"cover input unreadable", 1u << 2, true, "Err:Machine cover check FAILED, quit"},
    };
    Glob.InputCover = 1;
    Glob.InCoverAdr = SelIp1;
    Glob.InCoverNum = 2;
    Glob.InputLevelMaskIp1 = 1u << 2;
    Glob.GUItype = 1;
    OutputSettings.AxisDisableAlter = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        events.clear();
        op.ClearShown();
        Log.SysRing().Clear();
        Halted = false;
        Load({"G1 X1.0"});
        sim::SetInputs(link.sim, '0', c.inputs);
        if (c.unreadable) link.sim.Inject(sim::Fault{sim::Fault::Raw, 0, "0,zz", "0I1"});
        EXPECT_FALSE(RunCycle());
        EXPECT_TRUE(test::Logged(c.line));
        if (!c.unreadable) {
            // "Zavři kryt" stands in the window, large and bold on red.
            const std::vector<MessageWindowSetup> shown = MessageWindows();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_TRUE(shown[0].memoVisible);
            EXPECT_EQ(shown[0].memo, (std::vector<std::string>{"Zavři kryt"}));
            EXPECT_EQ(shown[0].fontHeight, 20);
            EXPECT_TRUE(shown[0].bold);
            EXPECT_EQ(shown[0].background, "red");
            EXPECT_EQ(op.TextsOn(Display::MessageWindow).back(), "") << "closed after its two seconds";
        }
        EXPECT_EQ(SimPosition().X, 0);
        EXPECT_EQ(CycleEvents(), (std::vector<int>{2, 3}));
        EXPECT_EQ(MachineMode, TMachineMode::Ready);
        EXPECT_FALSE(CycleRunning);
        EXPECT_TRUE(test::Logged("Sys:Cycle End"));
        const std::vector<std::string> ylp = op.TextsOn(Display::YlpPanel);
        ASSERT_FALSE(ylp.empty());
        EXPECT_EQ(ylp.back(), "1") << "the operator screen is back";
        EXPECT_TRUE(MainWindowStandIn().pollTimer);
    }
    Glob.GUItype = 0;
    Halted = false;
}

// The service key on an active-low DIO input reads the same for the key
// check of the commands and for the cycle's cover override: by the key
// unit's own levels, not by Ip1's.
TEST_F(MachiningCycleTest, TheServiceKeyReadsByItsOwnUnitsLevels) {
    Glob.InputKey = 1;
    Glob.InKeyAdr = SelDio1;
    Glob.InKeyNum = 3;
    Glob.InputLevelMaskIp1 = 1u << 3;  // Ip1's input 3 would be active high
    DioUnits[1].LevelMask = 0;
    sim::SetInputs(link.sim, '4', 0);  // low: the key is turned
    EXPECT_TRUE(PovoleniKlicem());
    EXPECT_FALSE(test::LoggedWith("Err:Service key"));

    Glob.InputCover = 1;
    Glob.InCoverAdr = SelIp1;
    Glob.InCoverNum = 2;
    Glob.InputLevelMaskIp1 |= 1u << 2;
    OutputSettings.AxisDisableAlter = 4;
    sim::SetInputs(link.sim, '0', 0);  // the cover is open
    Load({"G1 X1.0"});
    EXPECT_TRUE(RunCycle());
    EXPECT_TRUE(test::Logged("Sys:Cover open, service key active"));

    sim::SetInputs(link.sim, '4', 1u << 3);  // high: the key is off
    op.ClearShown();
    EXPECT_FALSE(PovoleniKlicem());
    EXPECT_TRUE(test::Logged("Err:Service key"));
    // The refusal stands in the window, large and bold.
    const std::vector<MessageWindowSetup> shown = MessageWindows();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].memoVisible);
    EXPECT_EQ(shown[0].memo, (std::vector<std::string>{"Tato funkce je dostupná jen s klíčem"}));
    EXPECT_EQ(shown[0].fontHeight, 20);
    EXPECT_TRUE(shown[0].bold);
    EXPECT_EQ(op.TextsOn(Display::MessageWindow).back(), "") << "closed after its second";
}

// The cover input on a DIO unit whose inputs are active low is read with
// that unit's own levels, not with Ip1's.
TEST_F(MachiningCycleTest, CoverOnAnActiveLowDioInput) {
    Glob.InputCover = 1;
    Glob.InCoverAdr = SelDio1;
    Glob.InCoverNum = 2;
    Glob.InputLevelMaskIp1 = 1u << 2;  // Ip1's input 2 would be active high
    DioUnits[1].LevelMask = 0;
    OutputSettings.AxisDisableAlter = 4;  // the cycle leaves the cover output alone

    Load({"G1 X1.0"});
    sim::SetInputs(link.sim, '4', 0);  // low: closed
    EXPECT_TRUE(RunCycle());
    EXPECT_EQ(SimPosition().X, 100);
    EXPECT_FALSE(test::LoggedWith("Err:Cover open"));

    ResetIp1();
    sim::SetInputs(link.sim, '4', 1u << 2);  // high: open
    Log.SysRing().Clear();
    EXPECT_FALSE(RunCycle());
    EXPECT_TRUE(test::Logged("Err:Cover open"));
    EXPECT_EQ(SimPosition().X, 0);
    EXPECT_TRUE(MainWindowStandIn().pollTimer);
}

// With the service key active the cycle starts although the cover is open,
// and says so.
TEST_F(MachiningCycleTest, ServiceKeyLetsTheCycleRunWithTheCoverOpen) {
    Glob.InputCover = 1;
    Glob.InCoverAdr = SelIp1;
    Glob.InCoverNum = 2;
    Glob.InputKey = 1;
    Glob.InKeyAdr = SelIp1;
    Glob.InKeyNum = 3;
    Glob.InputLevelMaskIp1 = (1u << 2) | (1u << 3);
    OutputSettings.AxisDisableAlter = 4;
    sim::SetInputs(link.sim, '0', 1u << 3);  // cover open, key active
    Load({"G1 X1.0"});
    EXPECT_TRUE(RunCycle());
    EXPECT_EQ(SimPosition().X, 100);
    EXPECT_TRUE(test::Logged("Sys:Cover open, service key active"));
}

// A corpus program started by the hardware cycle-start button runs to its
// last point, and the cycle counter counts it.
TEST_F(MachiningCycleTest, CorpusProgramFromTheHardwareButton) {
    const std::string file = test::CorpusFile("gcode/ugs_comments.gcode");
    ASSERT_FALSE(file.empty()) << "TOLVEX_CORPUS is not set or holds no gcode/ugs_comments.gcode";
    // The job runs with the tool in the spindle: no tool check after a change.
    GcodeCfg = RGcodeCfg{};
    GcodeCfg.KontrolaPoVymene = 0;
    SaveGcodeCfg();
    NcLineList.Clear();
    ASSERT_TRUE(LoadGcode(file).Loaded);
    ClearIgnoredLines();
    LoadedJob.JobFileName = file;
    Glob.RefBodGlob = {50, 50, -60, 0};
    Glob.InputStart = 1;
    Glob.InStartAdr = SelIp1;
    Glob.InStartNum = 5;
    Glob.InputLevelMaskIp1 = 1u << 5;
    sim::NoisyInputs(link.sim, '0', {1u << 5, 1u << 5, 0});
    PollHardwareButtons();
    // The last point (30, 30, 30) of the program in machine coordinates.
    EXPECT_EQ(test::Arr(SimPosition()), (std::array<int64_t, 4>{8000, 8000, -6000, 0}));
    EXPECT_EQ(Counter(), 1);
    EXPECT_TRUE(test::Logged("Usr:CycleStart End"));
}

}  // namespace
}  // namespace tolvex
