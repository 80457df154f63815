#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "machine/IndepZLink.h"
#include "machine/IndepZUnitLink.h"
#include "machine/JobLink.h"
#include "machine/IntrSettings.h"
#include "machine/SpindleLink.h"
#include "dialogs/MessageBox.h"
#include "config/ConfigFile.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "comm/link/ComResult.h"
#include "comm/link/CommErrorLog.h"
#include "comm/link/LinkState.h"
#include "machine/OutputStates.h"
#include "machine/indepz/IndepZControl.h"
#include "machine/IndepZState.h"
#include "machine/interrupt/InterruptDialog.h"
#include "machine/MachineFlags.h"
#include "machine/executor/ProgramLine.h"
#include "mainwindow/plasma/PlasmaConfigKeep.h"
#include "mainwindow/plasma/PlasmaGrid.h"
#include "mainwindow/plasma/PlasmaPanel.h"
#include "mainwindow/plasma/PlasmaPresets.h"
#include "stats/StateTags.h"
#include "unitsim/IndepZHead.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/IoCommands.h"
#include "unitsim/Machine.h"
#include "unitsim/MoveCommands.h"
#include "unitsim/UnitSim.h"

namespace tolvex::test {
namespace {

using Strings = std::vector<std::string>;

constexpr char kHeadUnit = '7';
constexpr int kCalBit = 3;
constexpr int64_t kSurfaceSteps = -8000;  // the sheet 20 mm below the head's top
constexpr int kArcOkBit = 5;
constexpr int kArcMs = 80;

// Whole jobs whose output words switch the outputs, wired as the program
// wires them: the spindle control (12000 rpm at the start of a job), the
// end of the work feed ending the torch's height control, M90 on slot 0 of
// the DIO unit '4'. The torch tests add a plasma torch on the independent Z
// unit '7': material 20 mm below the top, the CAL input (bit 3) on the unit
// itself, pierce height 15 mm, cut height 5 mm, the height kept by the unit
// itself (mode 1) after the plasma calibration; the laser's start waits for
// the plasma source's arc on input 5 of the unit.
class OutputWordsTest : public JobLinkTest {
protected:
    void SetUp() override {
        JobLinkTest::SetUp();
        WireSpindle(link.sim);
        InstallWorkFeedEnd(EndHeightControlAfterFeed);
        Glob.DefaultRPM = 12000;
        DioUnits[1].Outputs[0] = 11;
        sim::MachineSpec head;
        head.interpolators.clear();
        head.indepZ = std::string(1, kHeadUnit);
        head.surfaces.push_back({kHeadUnit, kCalBit, kSurfaceSteps});
        sim::BuildMachine(link.sim, head);
        ResetIndepZState();
        link.sim.ClearLog();
    }
    void TearDown() override {
        ResetIndepZState();
        InstallSpindleService({});
        InstallWorkFeedEnd({});
        JobLinkTest::TearDown();
    }

    // The torch, its plasma source fired by Ip1's laser output reporting the
    // arc `arcMs` later (never when negative).
    void UseTorch(int arcMs = kArcMs) {
        if (arcMs >= 0) sim::AnswerPlasmaArc(link.sim, '0', kHeadUnit, kArcOkBit, true, arcMs);
        UsePlasmaHead(kHeadUnit);
        TGlob& g = Glob;
        g.IndepZControl = 1;
        g.IndepZCalType = 1;
        g.IndepZInCalAdr = 6;  // the unit's own input
        g.IndepZInCalNum = kCalBit;
        g.IndepZInCalPol = 1;
        g.IndepZCalRetract = 15;
        g.IndepZCutHeightEmul = 5;
        g.IndepZOKWait = 1;
        g.IndepZInOkNum = kArcOkBit;
        g.IndepZInOkPol = 1;
    }

    // Where a line stands among what the units ran; the end when absent.
    size_t At(const std::string& line) {
        const Strings ran = Ran();
        return static_cast<size_t>(std::find(ran.begin(), ran.end(), line) - ran.begin());
    }
    // The system log lines that contain `text`, in order.
    Strings LogLines(const std::string& text) {
        Strings out;
        for (const std::string& line : Log.SysRing().InOrder())
            if (line.find(text) != std::string::npos) out.push_back(line);
        return out;
    }
    size_t LogAt(const std::string& text) {
        const Strings all = Log.SysRing().InOrder();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].find(text) != std::string::npos) return i;
        return all.size();
    }
    int64_t HeadSteps() { return CountsOf(kHeadUnit)[2]; }
    // The next case of a table: Ip1 and the head afresh, the head at its top.
    void Afresh() {
        ResetIp1();
        ResetIndepZState();
        RunEnabled = true;
        sim::SetCounts(link.sim, kHeadUnit, {0, 0, 0, 0});
        link.sim.ClearLog();
    }
};

// In torch mode the laser word first finds the sheet and brings the torch to
// the pierce height, then fires it, then lowers it to the cut height; the
// G4 after it is the laser's dwell. The job's end takes the torch up again.
TEST_F(OutputWordsTest, LaserWordInTorchModePiercesThenCuts) {
    UseTorch();
    Glob.Laser[0].StartDwell = 1;
    ASSERT_TRUE(Run({"G0 X1.0", "M70", "G4 X0.5", "G1 X5.0", "M71"}));

    const size_t search = At("7L-40000"), pierce = At("7L6000"), fire = At("0O0,FD"), cut = At("7L-4000"),
                 move = At("0L400"), off = At("0O0,FF");
    EXPECT_LT(search, pierce);
    EXPECT_LT(pierce, fire) << "fired only at the pierce height";
    EXPECT_LT(fire, cut);
    EXPECT_LT(cut, move) << "down to the cut height before the cut";
    EXPECT_LT(move, off);
    EXPECT_LT(off, Ran().size());
    EXPECT_EQ(RanCount("0O0,FD"), 1);
    EXPECT_EQ(LastOutputCode, 4);
    EXPECT_TRUE(Logged("Sys:IndepZAxis Ok signal in ")) << "the arc came";

    // The laser's start delay inside the switch, then the program's dwell.
    EXPECT_LT(LogAt("Sys:Dwell (1 S)"), LogAt("Sys:Output=Laser ON End"));
    EXPECT_LT(LogAt("Sys:Output=Laser ON End"), LogAt("Sys:Dwell (0.5 S)"));
    EXPECT_LT(LogAt("Sys:Dwell (0.5 S)"), LogAt("Sys:Output=Laser Off Start"));
    EXPECT_EQ(LogLines("Sys:Dwell (0.5 S)").size(), 1u);
    EXPECT_TRUE(op.TextsOf(MsgDialogName).empty());
    EXPECT_FALSE(Halted);
}

// The plasma panel's row of the layer, as the cycle start applies it: the
// pierce height and time as the operator typed them, fractions included.
// The torch is fired 2.5 mm above the sheet (1000 steps at 400 per mm) and
// the pierce waits half a second before the cut.
TEST_F(OutputWordsTest, APlasmaRowsPierceHeightAndTimeReachTheTorchAsTyped) {
    UseTorch();
    ResetPlasmaPanel();
    ResetPlasmaConfigKeep();
    ClearPresetBuffer();
    PlasmaGrid[1] = {"T1", "2.5", "0.5", "30", "Ne", "1.5", ""};
    PresetToLayer(1);
    ASSERT_TRUE(Run({"G0 X1.0", "M70", "G1 X5.0", "M71"}));

    EXPECT_EQ(RanCount("7L1000"), 1) << "pierced at 2.5 mm";
    EXPECT_LT(At("7L1000"), At("0O0,FD")) << "fired only at the pierce height";
    EXPECT_EQ(LogLines("Sys:Dwell (0.5 S)").size(), 1u) << "the pierce time";
    EXPECT_LT(LogAt("Sys:Dwell (0.5 S)"), LogAt("Sys:Output=Laser ON End"));
    EXPECT_FALSE(Halted);
    // A configuration written meanwhile holds the whole millimetres its
    // reader takes back, not a fraction that would read as damage.
    EXPECT_NE(FormatMachinePart().find("IndepZCalRetract=2\r\n"), std::string::npos);
    // The configuration keeps the operator's own values.
    RestorePlasmaConfig();
    EXPECT_EQ(Glob.IndepZCalRetract, 15);
    EXPECT_EQ(Glob.Laser[0].StartDwell, 0);
    ResetPlasmaPanel();
}

// Two cuts, the torch fired by the laser word or by the work move's
// automatic start: the rapid move between them ends the height control and
// takes the torch up; the second cut looks for the sheet afresh and is
// pierced and cut at the same heights as the first, never in the sheet.
TEST_F(OutputWordsTest, EveryCutInTorchModeStartsFromTheTop) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> lines;
        uint8_t autoStart;
    } cases[] = {
        {"laser word", {"G0 X1.0", "M70", "G1 X5.0", "M71", "G0 X10.0", "M70", "G1 X12.0", "M71"}, 0},
        {"automatic start", {"G0 X1.0", "G1 X5.0", "G0 X10.0", "G1 X12.0"}, 1},
    };
    UseTorch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh();
        Glob.Laser[0].AutoStart = c.autoStart;
        int64_t lowest = 0;
        // The torch may dip into the sheet while the search slows down; it
        // never burns there.
        op.onProcessMessages = [this, &lowest] {
            if (OutputStates.LaserOn[0]) lowest = std::min(lowest, HeadSteps());
        };
        ASSERT_TRUE(Run(c.lines));
        op.onProcessMessages = nullptr;

        EXPECT_EQ(RanCount("0O0,FD"), 2);
        EXPECT_EQ(RanCount("7L-40000"), 2) << "each cut looks for the sheet";
        EXPECT_EQ(RanCount("7L6000"), 2) << "each cut pierces at the pierce height";
        EXPECT_GT(lowest, kSurfaceSteps) << "the torch burned in the sheet";
        // Up before the rapid move to the second cut.
        const Strings ran = Ran();
        const size_t off = At("0O0,FF"), rapid = At("0L500");
        ASSERT_LT(rapid, ran.size());
        const auto upwards = [](const std::string& l) { return l.rfind("7L", 0) == 0 && l[2] != '-' && l != "7L0"; };
        EXPECT_TRUE(std::any_of(ran.begin() + static_cast<long>(off), ran.begin() + static_cast<long>(rapid), upwards));
        EXPECT_FALSE(Halted);
    }
}

// The operator halts while the torch looks for the sheet: the start fails
// and the torch must not fire. The halt is answered as an interrupt of the
// line: Stop ends the job with the laser never on; Continue starts the
// torch afresh and fires it once, at the pierce height.
TEST_F(OutputWordsTest, TorchThatDidNotStartIsNotFired) {
    struct Case {
        const char* name;
        int choice;
        int fired;
    } cases[] = {{"stop", IntrStop, 0}, {"continue", IntrContinue, 1}};
    UseTorch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh();
        bool halted = false;
        op.onProcessMessages = [this, &halted] {
            if (!halted && IndepZTorchOn && HeadSteps() < -2000) halted = HaltRequest = true;
        };
        op.Then(MrOk, {}, MsgDialogName).Then(c.choice, "", IntrDialogName);
        Run({"G0 X1.0", "M70", "G1 X5.0", "M71"});
        op.onProcessMessages = nullptr;

        EXPECT_TRUE(op.Done());
        EXPECT_EQ(RanCount("0O0,FD"), c.fired);
        if (c.fired) {
            EXPECT_LT(At("0O0,FD"), At("7L-4000")) << "fired before the cut height";
            EXPECT_LT(At("7L6000"), At("0O0,FD")) << "fired at the pierce height";
            EXPECT_EQ(RanCount("0L400"), 1) << "the cut";
        } else {
            EXPECT_EQ(RanCount("0L400"), 0) << "no cut after a stop";
        }
        EXPECT_EQ(OutputStates.LaserOn[0], 0);
        Halted = HaltRequest = false;
    }
    EXPECT_EQ(op.TextsOf(MsgDialogName), Strings(2, "Chyba: Regulaci výšky nebylo možné zapnout."));
}

// The operator halts while the lit torch goes down to the cut height and
// answers Continue: the start goes on from where it got. The halt put the
// torch out and Continue lights it again, never while it burns; the descent
// ran, and being relative it is not sent again: the torch cuts at the cut
// height, never in the sheet.
TEST_F(OutputWordsTest, HaltDuringTheDescentAnsweredContinueResumesTheStart) {
    struct Case {
        const char* name;
        uint8_t autoStart;
        std::initializer_list<const char*> lines;
    } cases[] = {
        {"laser word", 0, {"G0 X1.0", "M70", "G1 X5.0", "M71"}},
        {"automatic start", 1, {"G0 X1.0", "G1 X5.0"}},
    };
    UseTorch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh();
        Glob.Laser[0].AutoStart = c.autoStart;
        bool halted = false;
        int64_t lowest = 0;
        op.onProcessMessages = [this, &halted, &lowest] {
            if (OutputStates.LaserOn[0]) lowest = std::min(lowest, HeadSteps());
            if (!halted && Sent("!7L-4000") > 0) halted = HaltRequest = true;
        };
        op.Then(IntrContinue, "", IntrDialogName);
        const bool ended = Run(c.lines);
        op.onProcessMessages = nullptr;

        EXPECT_TRUE(ended);
        EXPECT_TRUE(halted);
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(RanCount("7L-4000"), 1) << "the descent ran twice";
        EXPECT_GT(lowest, kSurfaceSteps) << "the torch burned in the sheet";
        // Lit, put out by the halt, lit again; never lit while it burns.
        int lit = 0, whileLit = 0;
        bool on = false;
        for (const std::string& r : Ran()) {
            if (r.rfind("0O0,", 0) != 0) continue;
            const bool laser = (std::stoi(r.substr(4), nullptr, 16) & 0x02) == 0;
            lit += laser && !on;
            whileLit += laser && on;
            on = laser;
        }
        EXPECT_EQ(lit, 2);
        EXPECT_EQ(whileLit, 0) << "fired while it burned";
        EXPECT_EQ(RanCount("0L400"), 1) << "the cut";
        EXPECT_FALSE(IndepZTorchOn);
        EXPECT_EQ(HeadSteps(), 0) << "the head at the top after the job";
        EXPECT_EQ(OutputStates.LaserOn[0], 0);
        Halted = HaltRequest = false;
    }
}

// One busy answer of the torch's unit to a command of the torch start (its
// set-up, the search, the rise to the pierce height, the descent to the cut
// height): the unit took nothing, so it is asked again, and the job runs as
// it does without it.
TEST_F(OutputWordsTest, BusyAnswerOfTheTorchUnitIsAskedAgain) {
    UseTorch();
    for (const char* command : {"7D", "7T1", "7VL", "7SW0", "7L-40000", "7L6000", "7L-4000"}) {
        SCOPED_TRACE(command);
        Afresh();
        link.sim.Inject({sim::Fault::Busy, 0, {}, command});

        EXPECT_TRUE(Run({"G0 X1.0", "M70", "G1 X5.0", "M71"}));

        EXPECT_EQ(link.sim.Injected().size(), 1u) << "the busy answer met no line";
        EXPECT_EQ(RanCount("0O0,FD"), 1);
        EXPECT_EQ(RanCount("7L-4000"), 1);
        EXPECT_EQ(RanCount("0L400"), 1) << "the cut";
        EXPECT_EQ(HeadSteps(), 0) << "the head at the top after the job";
        EXPECT_TRUE(op.TextsOf(MsgDialogName).empty());
        EXPECT_FALSE(Halted);
    }
}

// The torch of each height-control mode: 0 on Ip1's Z (the sheet 20 mm
// down on Ip1's input 3, pierce 5 mm above it), 1 and 2 on the unit '7'
// (pierce 15 mm above the sheet; mode 2 keeps the height itself, its laser
// fired by the automatic start).
struct TorchMode {
    const char* name;
    uint8_t control;
    bool autoStart;
};
constexpr TorchMode kTorchModes[] = {
    {"mode 0, laser word", 0, false}, {"mode 0, automatic start", 0, true}, {"mode 1, laser word", 1, false},
    {"mode 1, automatic start", 1, true}, {"mode 2, automatic start", 2, true},
};
constexpr int64_t kIp1Sheet = 4000;  // Ip1's Z counts downwards, 200 steps a mm

class TorchModesTest : public OutputWordsTest {
protected:
    void Use(const TorchMode& m, bool sheet = true) {
        Afresh();
        if (m.control == 0) {
            sim::MachineSpec spec;
            if (sheet) spec.surfaces = {{'0', kCalBit, kIp1Sheet}};
            sim::BuildMachine(link.sim, spec);
            UseHeadOnIp1Z(kCalBit);
            Glob.IndepZCalType = 1;
            Glob.XYOnlyMachine = 1;
        } else {
            UseTorch();
            Glob.IndepZControl = m.control;
            Glob.XYOnlyMachine = 0;
        }
        Glob.Laser[0].AutoStart = m.autoStart;
        link.sim.ClearLog();
    }
    std::initializer_list<const char*> Lines(const TorchMode& m) {
        static const std::initializer_list<const char*> word = {"G0 X1.0", "M70", "G1 X5.0", "M71"};
        static const std::initializer_list<const char*> automatic = {"G0 X1.0", "G1 X5.0"};
        return m.autoStart ? automatic : word;
    }
    // How far down the head is: Ip1's Z counter (mode 0) or the unit's, as steps below the top.
    int64_t Down(const TorchMode& m) { return m.control == 0 ? sim::StateOf(link.sim, '0').counts[2] : -HeadSteps(); }
    // The last block before `line` that moved the head.
    std::string LastHeadMoveBefore(const TorchMode& m, const std::string& line) {
        const Strings ran = Ran();
        const size_t end = static_cast<size_t>(std::find(ran.begin(), ran.end(), line) - ran.begin());
        std::string last;
        for (size_t i = 0; i < end && i < ran.size(); ++i) {
            const std::string& r = ran[i];
            const bool head = m.control == 0 ? r.rfind("0L0,0,", 0) == 0 : r.rfind("7L", 0) == 0 && r != "7L0";
            if (head) last = r;
        }
        return last;
    }
    static std::string PierceMove(const TorchMode& m) { return m.control == 0 ? "0L0,0,-1000" : "7L6000"; }
};

// The operator halts while the torch looks for the sheet and answers
// Continue: the whole torch start runs again, so the torch fires once, right
// after the rise to the pierce height. The job's end leaves height control
// off and the head at the top.
TEST_F(TorchModesTest, AHaltDuringTheSearchAnsweredContinueStartsTheTorchAgain) {
    for (const TorchMode& m : kTorchModes) {
        SCOPED_TRACE(m.name);
        Use(m);
        bool halted = false;
        op.onProcessMessages = [this, &m, &halted] {
            if (!halted && Down(m) > (m.control == 0 ? 1500 : 4000)) halted = HaltRequest = true;
        };
        op.Then(MrOk, {}, MsgDialogName).Then(IntrContinue, "", IntrDialogName);
        const bool ended = Run(Lines(m));
        op.onProcessMessages = nullptr;

        EXPECT_TRUE(ended);
        EXPECT_TRUE(halted);
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(RanCount("0O0,FD"), 1) << "fired once";
        EXPECT_EQ(LastHeadMoveBefore(m, "0O0,FD"), PierceMove(m)) << "fired at the pierce height";
        EXPECT_EQ(RanCount("0L400"), 1) << "the cut";
        EXPECT_FALSE(IndepZTorchOn) << "height control off after the job";
        EXPECT_EQ(Down(m), 0) << "the head at the top after the job";
        EXPECT_EQ(OutputStates.LaserOn[0], 0);
        Halted = HaltRequest = false;
    }
}

// A torch start that fails leaves no height control: the torch never fires.
// Mode 0 finds no sheet ("Dosažena limita"); modes 1 and 2 have the unit
// refuse the search's interrupt mask. The failure is answered as a halt;
// Stop ends the job with the head at the top.
TEST_F(TorchModesTest, AFailedTorchStartNeverFires) {
    for (const TorchMode& m : kTorchModes) {
        SCOPED_TRACE(m.name);
        Use(m, false);
        if (m.control == 0) {
            op.Then(MrOk, {}, MsgDialogName);  // Dosažena limita
        } else {
            link.sim.Edit([](sim::UnitSim& s) {
                s.FindUnit(kHeadUnit)->On("SW0,", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
            });
        }
        op.Then(MrOk, {}, MsgDialogName).Then(IntrStop, "", IntrDialogName);
        EXPECT_FALSE(Run(Lines(m)));
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(RanCount("0O0,FD"), 0) << "fired without height control";
        EXPECT_EQ(RanCount("0L400"), 0) << "no cut";
        EXPECT_FALSE(IndepZTorchOn);
        EXPECT_EQ(Down(m), 0) << "the head at the top after the job";
        Halted = HaltRequest = false;
    }
}

// STOP's pause between two cuts of a job: the laser or torch that cut is off
// while the machine stands, its head off the sheet, and comes back as at a
// feed start before the next cut moves: a torch looks for the sheet and
// fires at the pierce height afresh. The plain laser is the first case.
TEST_F(TorchModesTest, APauseSwitchesTheBeamOffAndBackAsAtAFeedStart) {
    const TorchMode plain{"plain laser, laser word", 0, false};
    std::vector<const TorchMode*> modes{&plain};
    for (const TorchMode& m : kTorchModes) modes.push_back(&m);
    for (const TorchMode* mode : modes) {
        const TorchMode& m = *mode;
        const bool torch = mode != &plain;
        SCOPED_TRACE(m.name);
        if (torch) {
            Use(m);
        } else {
            Afresh();
            Glob.IndepZUse = 0;
            Glob.Laser[0].AutoStart = 0;
            link.sim.ClearLog();
        }
        auto closed = std::make_shared<std::atomic<bool>>(false);
        Before("MD", [closed](sim::Unit&, const std::string&) { *closed = true; });
        const std::vector<const char*> lines =
            m.autoStart ? std::vector<const char*>{"G0 X1.0", "G1 X5.0", "G1 X10.0"}
                        : std::vector<const char*>{"G0 X1.0", "M70", "G1 X5.0", "G1 X10.0", "M71"};
        program = NcLines{};
        for (const char* l : lines) program.Append(l);
        bool paused = false;
        int laserInPause = -1;
        int64_t headInPause = -1;
        op.onProcessMessages = [&] {
            if (CurLineText == "G1 X5.0" && !paused) {
                paused = true;
                RunEnabled = false;
            }
            if (RunEnabled || !*closed || LinkWaitDepth > 0) return;
            laserInPause = (sim::IoOf(link.sim, '0').outputs & 0x02) == 0;
            headInPause = torch ? Down(m) : 0;
            RunEnabled = true;
        };
        const bool ended = RunJob(program.Head());
        op.onProcessMessages = nullptr;

        EXPECT_TRUE(ended);
        EXPECT_TRUE(paused);
        EXPECT_EQ(laserInPause, 0) << "the beam burned while the machine stood";
        EXPECT_EQ(headInPause, 0) << "the torch stayed on the sheet";
        const Strings ran = Ran();
        std::vector<size_t> fired;
        for (size_t i = 0; i < ran.size(); ++i)
            if (ran[i] == "0O0,FD") fired.push_back(i);
        EXPECT_EQ(fired.size(), 2u) << "on for the cut, again after the pause";
        if (fired.size() >= 2) EXPECT_LT(fired[1], At("0L500")) << "the second cut ran without the beam";
        if (torch && fired.size() >= 2) {
            std::string last;
            for (size_t i = fired[0] + 1; i < fired[1]; ++i) {
                const std::string& r = ran[i];
                const bool head = m.control == 0 ? r.rfind("0L0,0,", 0) == 0 : r.rfind("7L", 0) == 0 && r != "7L0";
                if (head) last = r;
            }
            EXPECT_EQ(last, PierceMove(m)) << "fired again at the pierce height";
        }
        EXPECT_EQ(OutputStates.LaserOn[0], 0);
        EXPECT_FALSE(Halted);
        Halted = HaltRequest = false;
    }
}

// A job that fails while height control is on (here the operator halts the
// cut and stops) still ends it: the head goes up, and the next job's torch
// start looks for the sheet again instead of taking height control as on.
TEST_F(TorchModesTest, AFailedJobEndsHeightControl) {
    const TorchMode m = kTorchModes[4];
    Use(m);
    bool failed = false;
    op.onProcessMessages = [this, &failed] {
        if (!failed && IndepZTorchOn && sim::StateOf(link.sim, '0').counts[0] > 150) failed = HaltRequest = true;
    };
    op.Then(IntrStop, "", IntrDialogName);
    EXPECT_FALSE(Run({"G0 X1.0", "G1 X50.0", "G0 X60.0"}));
    EXPECT_TRUE(op.Done());
    op.onProcessMessages = nullptr;
    ASSERT_TRUE(failed);
    EXPECT_FALSE(IndepZTorchOn);
    EXPECT_FALSE(MoveStopped);
    EXPECT_EQ(HeadSteps(), 0) << "the head at the top";

    Halted = HaltRequest = false;
    RunEnabled = true;
    link.sim.ClearLog();
    ASSERT_TRUE(Run({"G0 X1.0", "G1 X5.0"}));
    EXPECT_EQ(RanCount("7L-40000"), 1) << "the next job looks for the sheet";
    EXPECT_EQ(LastHeadMoveBefore(m, "0O0,FD"), PierceMove(m));
    EXPECT_FALSE(IndepZTorchOn);
}

// The torch's fire byte whose answer and every repeat query's answer are
// lost: the unit took it, the torch burns, and the program cannot know. It
// is never fired again, the job ends there with that byte as its cause,
// the torch goes out at once and the head goes up; the lit torch never
// reaches the sheet and nothing is cut.
TEST_F(OutputWordsTest, ATorchFireGivenUpOnIsNeverSentAgainAndGoesOut) {
    UseTorch();
    ComErrReport = LogComErrors = 1;
    link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0O0,FD"});
    for (int i = 0; i <= Glob.ErrorMaxAtempts; ++i) link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0>"});
    int64_t lowestLit = 0;
    op.onProcessMessages = [this, &lowestLit] {
        if ((sim::IoOf(link.sim, '0').outputs & 0x02) == 0) lowestLit = std::min(lowestLit, HeadSteps());
    };
    op.Then(MrOk, {}, MsgDialogName);
    {
        // As the machining cycle runs it: the job's end tells the failure.
        HeldCommErrorBoxes held;
        EXPECT_FALSE(Run({"G0 X1.0", "M70", "G1 X5.0", "M71", "G0 X10.0", "M70", "G1 X12.0", "M71"}));
    }

    op.onProcessMessages = nullptr;
    link.sim.ClearFaults();
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(RanCount("0O0,FD"), 1) << "fired once, never again";
    const Strings received = link.sim.Received();
    EXPECT_EQ(std::count_if(received.begin(), received.end(),
                            [](const std::string& line) { return line == "0O0,FD" || line == "!0O0,FD"; }),
              1);
    EXPECT_NE(sim::IoOf(link.sim, '0').outputs & 0x02, 0) << "the torch is out";
    EXPECT_EQ(OutputStates.LaserOn[0], 0);
    EXPECT_EQ(HeadSteps(), 0) << "the head at the top";
    EXPECT_GT(lowestLit, kSurfaceSteps) << "the lit torch in the sheet";
    EXPECT_EQ(RanCount("0L400"), 0) << "no cut";
    const Strings told = op.TextsOf(MsgDialogName);
    ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
    EXPECT_NE(told[0].find(Msg(423)), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("0O0,FD"), std::string::npos) << told[0];
    EXPECT_EQ(told[0].find(Msg(572)), std::string::npos) << "switched off, not left on: " << told[0];
    EXPECT_FALSE(GiveUpLatched());
}

// The link closes under one of the head's set-up lines as the torch starts
// (M70): one failure, told in one box, the job's end naming the line the
// link failed on and how; the head's start and stop, refused for its
// position the lost link left unknown, and the link's own box are told by
// it (before, each showed a box of its own), and the log keeps their lines.
TEST_F(OutputWordsTest, ALinkClosedAsTheTorchStartsIsToldInOneBox) {
    UseTorch();
    ComErrReport = LogComErrors = 1;
    link.sim.Inject(sim::Fault{sim::Fault::Close, 0, {}, "7VK"});
    for (int i = 0; i < 8; ++i) op.Then(MrOk, {}, MsgDialogName);
    {
        // As the machining cycle runs it: the job's end tells the failure.
        HeldCommErrorBoxes held;
        EXPECT_FALSE(Run({"G0 X1.0", "M70", "G1 X5.0", "M71"}));
    }
    link.sim.ClearFaults();
    EXPECT_TRUE(LinkLost);
    EXPECT_EQ(RanCount("0L400"), 0) << "no cut";
    const Strings told = op.TextsOf(MsgDialogName);
    ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
    EXPECT_NE(told[0].find("7VK"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(CommErrorText(ComNoAnswer)), std::string::npos) << told[0];
    EXPECT_FALSE(LogLines("Err:Link lost (connection closed)").empty());
    EXPECT_FALSE(LogLines("Err:Chyba komunikace").empty()) << "the link's box, logged";
    EXPECT_FALSE(LogLines("refused, position unknown").empty());
    EXPECT_FALSE(LogLines("Err:Job ended early").empty());
    LinkLost = false;
    LinkOpen = true;
    ClearGiveUp();
}

// A G4 right after an output word is that output's dwell: it runs unless the
// output ignores programmed dwells (M90..M98 never do). A word in between
// (here the feed) ends the ownership: the G4 is a plain dwell again. With
// assist gas, M7 and M8 switch nothing at once: the G4 becomes the gas's
// delay, dwelt at the next feed start after the coolant went on, whatever
// the coolant's option says.
TEST_F(OutputWordsTest, DwellAfterAnOutputWordBelongsToThatOutput) {
    using Ignore = void (*)(uint8_t);
    struct Case {
        const char* name;
        std::vector<const char*> lines;  // then "G4 X1.5", a rapid and a work move
        const char* on;                  // the end line of the switch
        Ignore ignore;
        bool owned;
        bool gas;  // in assist-gas mode the gas's delay
    } cases[] = {
        {"coolant", {"M8"}, "Sys:Output=Coolant ON End", [](uint8_t v) { Glob.Coolant[0].IgnoreNCDwell = v; }, true,
         true},
        {"air blow", {"M7"}, "Sys:Output=Airblow ON End", [](uint8_t v) { Glob.Airblow[0].IgnoreNCDwell = v; },
         true, true},
        {"air-blow word", {"M13"}, "Sys:Output=Airblow ON End",
         [](uint8_t v) { Glob.Airblow[0].IgnoreNCDwell = v; }, true, false},
        {"laser word", {"M70"}, "Sys:Output=Laser ON End", [](uint8_t v) { Glob.Laser[0].IgnoreNCDwell = v; }, true,
         false},
        {"spindle", {"M3"}, "Sys:Output=SpindleCW ON End",
         [](uint8_t v) { Glob.RVreteno[0].NCIgnoreSpinDwell = v; }, true, false},
        {"user output", {"M90"}, "Sys:CodeM90 End", [](uint8_t) {}, false, false},
        {"feed word between", {"M8", "F10"}, "Sys:Output=Coolant ON End",
         [](uint8_t v) { Glob.Coolant[0].IgnoreNCDwell = v; }, false, true},
    };
    for (uint8_t gasMode : {0, 1})
        for (uint8_t ignored : {0, 1})
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (ignored ? ", ignored" : "") + (gasMode ? ", assist gas" : ""));
                Afresh();
                Glob.AssistGasMode = gasMode;
                c.ignore(ignored);
                program = NcLines{};
                for (const char* l : c.lines) program.Append(l);
                for (const char* l : {"G4 X1.5", "G0 X1.0", "G1 X5.0"}) program.Append(l);
                ASSERT_TRUE(RunJob(program.Head()));
                c.ignore(0);

                const bool deferred = gasMode && c.gas;
                const bool dwells = deferred || !(c.owned && ignored);
                EXPECT_EQ(LogLines("Sys:Dwell (1.5 S)").size(), dwells ? 1u : 0u);
                // Assist gas is the coolant output, for M7 too.
                const char* on = deferred ? "Sys:Output=Coolant ON End" : c.on;
                if (dwells) {
                    EXPECT_LT(LogAt(on), LogAt("Sys:Dwell (1.5 S)"));
                }
                if (deferred) {
                    // The gas goes on at the work move's feed start, after the rapid move.
                    EXPECT_LT(At("0L100"), At("0O0,FB"));
                    EXPECT_LT(At("0O0,FB"), At("0L400"));
                }
                EXPECT_FALSE(Halted);
            }
}

// The spindle's dwell is also its programmed run-up time: the next start of
// the job waits it, while no run-up time is configured. A spindle that
// ignores programmed dwells keeps none.
TEST_F(OutputWordsTest, SpindleDwellBecomesTheRunUpTime) {
    for (uint8_t ignored : {0, 1}) {
        SCOPED_TRACE(ignored ? "ignored" : "dwelt");
        Afresh();
        Glob.RVreteno[0].NCIgnoreSpinDwell = ignored;
        ASSERT_TRUE(Run({"M3", "G4 X1.5", "M5", "M3", "G1 X1.0", "M5"}));
        EXPECT_EQ(RanCount("0O0,FE"), 2) << "two starts";
        EXPECT_EQ(LogLines("Sys:Dwell (1.5 S)").size(), ignored ? 0u : 2u);
        EXPECT_EQ(NcSpindleDwell, ignored ? 0 : 1.5L);
    }
}

// An input interrupts a G4 and the operator continues: an output's dwell
// ran while its output was on and is not repeated; a plain dwell is
// repeated in full.
TEST_F(OutputWordsTest, InterruptedDwellRepeatsOnlyWhenNoOutputOwnsIt) {
    struct Case {
        const char* name;
        const char* before;
        size_t dwells;
        int coolantOn;  // the continue switches the coolant on again
    } cases[] = {{"coolant's dwell", "M8", 1, 2}, {"plain dwell", "G1 X1.0", 2, 0}};
    UseRouterInterrupts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh();
        StandAt({0, 0, -2000, 0});
        // Input 3 goes high half a second into the dwell, and back to rest
        // while the operator is asked.
        sim::PlanInputs(link.sim, '0', 0x0008, 500);
        op.onProcessMessages = [this] {
            if (IntrDepth > 0) sim::SetInputs(link.sim, '0', 0);
        };
        op.Then(IntrContinue, "", IntrDialogName);
        ASSERT_TRUE(Run({c.before, "G4 X1.5", "M9"}));
        op.onProcessMessages = nullptr;

        EXPECT_TRUE(op.Done());
        EXPECT_TRUE(Logged("Usr:Dwell interupt"));
        EXPECT_EQ(LogLines("Sys:Dwell (1.5 S)").size(), c.dwells);
        EXPECT_EQ(RanCount("0O0,FB"), c.coolantOn);
        EXPECT_FALSE(Halted);
    }
    Glob.RefBodGlob = {};
}

// The plasma source never reports its arc: the laser goes off again, the
// line ends, and the G4 after it is no dwell of the laser's.
TEST_F(OutputWordsTest, TorchWithoutArcIsSwitchedOffAgain) {
    UseTorch(-1);
    Glob.Laser[0].IgnoreNCDwell = 1;
    Run({"G0 X1.0", "M70", "G4 X0.5", "G1 X5.0", "M71"});
    EXPECT_TRUE(Logged("Err:IndepZAxis OK signal timeouted"));
    EXPECT_EQ(RanCount("0O0,FD"), 1);
    EXPECT_LT(At("0O0,FD"), At("0O0,FF"));
    EXPECT_LT(At("0O0,FF"), At("0L400")) << "off before the cut";
    EXPECT_EQ(RanCount("7L-4000"), 0) << "not lowered to the cut height";
    EXPECT_EQ(LogLines("Sys:Dwell (0.5 S)").size(), 1u);
    EXPECT_EQ(OutputStates.LaserOn[0], 0);
}

// Torch mode without the unit: Ip1's Z carries the torch (counting
// downwards), the sheet 20 mm below the top on Ip1's input 3; the program
// moves X and Y only, so each cut runs at the cut height the laser word
// left, and each rapid move takes the torch up.
TEST_F(OutputWordsTest, LaserWordWithTheTorchOnIp1sZ) {
    constexpr int64_t kSheet = 4000;
    sim::MachineSpec spec;
    spec.surfaces = {{'0', kCalBit, kSheet}};
    sim::BuildMachine(link.sim, spec);
    UseHeadOnIp1Z(kCalBit);
    Glob.IndepZCalType = 1;
    Glob.XYOnlyMachine = 1;
    link.sim.ClearLog();
    ASSERT_TRUE(Run({"G0 X1.0", "M70", "G4 X0.5", "G1 X5.0", "M71", "G0 X10.0", "M70", "G1 X12.0", "M71"}));

    const size_t search = At("0L0,0,10000"), fire = At("0O0,FD"), cut = At("0L0,0,600"), move = At("0L400");
    EXPECT_LT(search, fire);
    EXPECT_LT(fire, cut) << "fired at the pierce height, then down to the cut height";
    EXPECT_LT(cut, move);
    EXPECT_LT(move, At("0O0,FF"));
    EXPECT_EQ(LastOutputCode, 4);
    EXPECT_EQ(LogLines("Sys:Dwell (0.5 S)").size(), 1u);
    // The rapid move took the torch up: the second cut looks for the sheet
    // from the top again.
    EXPECT_EQ(RanCount("0L0,0,10000"), 2);
    EXPECT_EQ(RanCount("0L0,0,600"), 2);
    EXPECT_EQ(RanCount("0O0,FD"), 2);
    EXPECT_TRUE(op.TextsOf(MsgDialogName).empty());
    EXPECT_FALSE(Halted);
}

// A unit that holds blocks takes the empty block that closes a cut while the
// cut still runs: an output word, a tool change's spindle stop and the
// operator's program stop act, and a dwell counts, only once the axes stand
// at the end of the cut before them.
TEST_F(OutputWordsTest, OutputsActOnlyOnceTheCutBeforeThemEnded) {
    struct Case {
        const char* name;
        std::vector<const char*> before;  // then a cut of 8 s, then `word`
        const char* word;
        const char* command;  // what the word sends Ip1; none: a message box
        bool autoStart = false;  // the laser goes on at every feed start, off at a rapid
    } cases[] = {
        {"spindle on", {}, "M3", "O0,"},
        {"spindle off", {"M3"}, "M5", "O0,"},
        {"coolant on", {}, "M8", "O0,"},
        {"coolant off", {"M8"}, "M9", "O0,"},
        {"air blow on", {}, "M7", "O0,"},
        {"laser word", {}, "M70", "O0,"},
        {"laser off word", {"M70"}, "M71", "O0,"},
        {"air-blow word", {}, "M13", "O0,"},
        {"air-blow off word", {"M13"}, "M14", "O0,"},
        {"tool change", {"M3"}, "T2", "O0,"},
        {"dwell", {}, "G4 X1", "I1"},
        {"program stop", {}, "M0", nullptr},
        // The job's last cut, then the spindle off at the end of the program.
        {"end of the program", {"M3"}, "F5", "O0,"},
        // Off where the cut ends, on again where the rapid ends.
        {"rapid with the laser's automatic start", {}, "G0 X45.0", "O0,", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh();
        sim::SetBufferCapacity(link.sim, '0', 16);
        Glob.Laser[0].AutoStart = c.autoStart;
        // From the cut's block on: whether Ip1 still held a block of it when
        // the word reached the unit or the operator.
        bool cutSent = false;
        int acted = 0, whileMoving = 0;
        const auto look = [&](const sim::MoveState& moves) {
            if (!cutSent) return;
            ++acted;
            if (!moves.buffer.empty()) ++whileMoving;
        };
        Before("L", [&](sim::Unit&, const std::string& args) { cutSent = cutSent || args != "0"; });
        if (c.command) {
            Before(c.command, [&](sim::Unit& u, const std::string&) { look(u.moves); });
        } else {
            op.Then(MrOk, {}, MsgDialogName);
            op.onAsk = [&](const Question&) { look(sim::MovesOf(link.sim, '0')); };
        }
        program = NcLines{};
        for (const char* l : c.before) program.Append(l);
        for (const char* l : {"G1 X40.0 F5", c.word, "G1 X41.0"}) program.Append(l);
        ASSERT_TRUE(RunJob(program.Head()));
        op.onAsk = nullptr;
        Glob.Laser[0].AutoStart = 0;

        EXPECT_GT(acted, c.autoStart ? 1 : 0);
        EXPECT_EQ(whileMoving, 0) << "acted while the cut still ran";
        EXPECT_TRUE(op.Done());
        EXPECT_FALSE(Halted);
    }
}

// The operator halts while an output word's flush goes out, the cut before
// it still running: the halt is served before the word acts (the dialog
// comes once the axes stand), and after Continue the word acts on standing
// axes, once.
TEST_F(OutputWordsTest, AnOutputWordHaltedAtItsFlushWaitsForTheAxesToStand) {
    struct Case {
        const char* name;
        std::vector<const char*> before;  // then a cut of 8 s, then `word`
        const char* word;
        const char* command;  // what the word sends Ip1
    } cases[] = {
        {"spindle on", {}, "M3", "O0,FE"},
        {"spindle off", {"M3"}, "M5", "O0,FF"},
        {"coolant on", {}, "M8", "O0,FB"},
        {"coolant off", {"M8"}, "M9", "O0,FF"},
    };
    UseRouterInterrupts();
    Glob.RefBodGlob = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh();
        sim::SetBufferCapacity(link.sim, '0', 16);
        const std::string switched = std::string(c.command).substr(3);
        int whileMoving = 0;
        Before("O0,", [&](sim::Unit& u, const std::string& args) {
            if (args == switched && (!u.moves.buffer.empty() || u.moves.stopping)) ++whileMoving;
        });
        // The halt comes inside the send of the word's flush, the first line
        // the word's line sends.
        bool pressed = false;
        op.onProcessMessages = [&] {
            if (pressed || CurLineText != c.word || LinkWaitDepth == 0) return;
            pressed = HaltRequest = true;
        };
        int askedWhileMoving = -1;
        op.onAsk = [&](const Question& q) {
            if (q.dialog == IntrDialogName) askedWhileMoving = !sim::MovesOf(link.sim, '0').buffer.empty();
        };
        op.Then(IntrContinue, "", IntrDialogName);
        program = NcLines{};
        for (const char* l : c.before) program.Append(l);
        for (const char* l : {"G1 X40.0 F5", c.word, "G1 X41.0"}) program.Append(l);
        EXPECT_TRUE(RunJob(program.Head()));
        op.onProcessMessages = nullptr;
        op.onAsk = nullptr;

        EXPECT_TRUE(pressed);
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(askedWhileMoving, 0) << "the dialog came while the axes ran";
        EXPECT_GE(link.sim.ExecutionCount(std::string("0") + c.command), 1);
        EXPECT_EQ(whileMoving, 0) << "acted while the cut still ran";
        EXPECT_EQ(SimPosition().X, 4100);
        EXPECT_FALSE(Halted);
        Halted = HaltRequest = false;
    }
    Glob.RefBodGlob = {};
}

}  // namespace
}  // namespace tolvex::test
