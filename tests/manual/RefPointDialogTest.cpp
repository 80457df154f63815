#include "manual/RefPointDialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/MainWindowControls.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "config/AxisAType.h"
#include "config/ConfigKeys.h"
#include "config/KeySplit.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "machine/SpindleLink.h"
#include "machine/ProgramState.h"
#include "machine/io/IpOutputs.h"
#include "machine/moves/Overrides.h"
#include "manual/DrillPanel.h"
#include "manual/ManualLink.h"
#include "manual/RefAxis.h"
#include "machine/sequences/ServiceDialog.h"
#include "platform/FileOps.h"
#include "support/LogLines.h"
#include "tools/SpindleTool.h"
#include "config/records/StaticCorrections.h"
#include "stats/StatsRecord.h"
#include "unitsim/MoveCommands.h"
#include "machine/ToolChangeRun.h"
#include "machine/PlcSeam.h"
#include "machine/sequences/SequenceServices.h"
#include "machine/sequences/ToolMeasure.h"
#include "support/ScriptedOperator.h"
#include "unitsim/IndepZHead.h"

namespace tolvex {
namespace {

// The reference-point dialog open with the machine at X 10, Y 20, Z -1
// and the reference point at X 5, Y 6, Z -2.
class RefPointDialogTest : public test::ManualLinkTest {
protected:
    void SetUp() override {
        ManualLinkTest::SetUp();
        Glob.DefaultRychloposuv = 50;
        Glob.RefBodGlob = {5, 6, -2, 0};
        StartAt({1000, 2000, -200, 0});
        RefDialogOpen();
    }
    void TearDown() override {
        JobInProgress = false;
        RunEnabled = false;
        ManualLinkTest::TearDown();
    }
    static void Type(const std::string& keys) {
        for (char c : keys) RefDialogKeyPress(c);
    }
    static std::string Ref(int a) { return Trim(RefDialogView.refLabels[static_cast<size_t>(a)]); }
    static std::string Mea(int a) { return Trim(RefDialogView.merLabels[static_cast<size_t>(a)]); }

    // The movable sensor alone measures (once, no probe, no interrupt input),
    // a tool of correction 2 in the spindle; the settings, the correction and
    // the measuring service come back when the scope ends.
    struct MovableSensorOnly {
        MovableSensorOnly() {
            Glob.ProbeUse = 0;
            Glob.IntrEnableMaskIp1 = 0;
            Glob.InputLevelMaskIp1 = 0;
            sensor = TRSens{};
            sensor.Use = 1;
            sensor.UseAxis = {1, 1, 1, 0};
            sensor.Vsens = 10;
            sensor.MeaCnt = 1;
            sensor.MaxSpread = 0.01L;
            sensor.NextMeaHeight = 3;
            SpindleTool.ToolLengthCorr = 2;
        }
        ~MovableSensorOnly() {
            InstallSequenceServices({});
            SpindleTool.ToolLengthCorr = savedCorr;
            Glob = saved;
        }
        const TGlob saved = Glob;
        const long double savedCorr = SpindleTool.ToolLengthCorr;
        TRSens& sensor = Glob.RSens[SensMovable];
    };
};

TEST_F(RefPointDialogTest, OpeningFillsBothColumns) {
    EXPECT_EQ(UiMode, UiRefPointDialog);
    EXPECT_EQ(Ref(0), "5.0000");
    EXPECT_EQ(Ref(2), "-2.0000");
    EXPECT_EQ(Mea(0), "10.0000");
    EXPECT_EQ(Mea(2), "-1.0000");
    EXPECT_EQ(RefDlg.SelColumn, 2);
    EXPECT_EQ(RefDlg.RefDlgFeed, 50);
    EXPECT_TRUE(RefDlg.jog);  // the machine stands at the measuring point
    EXPECT_TRUE(test::Logged("Sys:RefBodGlobDg Open (X5.0 Y6.0 Z-2.0 A0.0)"));
}

struct TypedCase {
    const char* keys;
    const char* stored;
};

// Typed into the reference Z: not above 0, not below the Z travel; a tenth
// character is not taken.
const TypedCase kTyped[] = {
    {"12.5", "0.0000"},
    {"-900", "-30.0000"},
    {"-1.2345678", "-1.2346"},
    {"-1.23456789", "-1.2346"},
};

TEST_F(RefPointDialogTest, TypedCellsStayInTheTravel) {
    for (const TypedCase& c : kTyped) {
        SCOPED_TRACE(c.keys);
        RefDialogCellClick(1, 3);
        Type(c.keys);
        EXPECT_EQ(RefDlg.EditBuffer.size(), std::min<size_t>(std::string(c.keys).size(), 9));
        EXPECT_EQ(RefDialogKeyPress('\r'), 0);
        EXPECT_EQ(Ref(2), c.stored);
    }
    EXPECT_TRUE(test::Logged("Usr:Edit RefZ (0.0000) End (ok)"));
}

// Esc while typing restores and keeps the dialog; a second Esc cancels.
TEST_F(RefPointDialogTest, EscRestoresThenCancels) {
    RefDialogCellClick(1, 1);
    Type("33");
    EXPECT_EQ(Ref(0), "33");
    EXPECT_EQ(RefDialogKeyPress(27), 0);
    EXPECT_EQ(Ref(0), "5.0000");
    EXPECT_EQ(RefDialogKeyPress(27), MrCancel);
    EXPECT_EQ(UiMode, UiIdle);
    EXPECT_EQ(Glob.RefBodGlob.X, 5);
}

// Tab walks reference X .. tool, measuring X .. A, one place with no cell,
// then reference X again.
TEST_F(RefPointDialogTest, TabCycle) {
    RefDlg.SelColumn = 2;
    RefDlg.SelCell = 4;
    RefDialogKeyUp(RefKeyTab, false);
    EXPECT_EQ(RefDlg.SelColumn, 2);
    EXPECT_EQ(RefDlg.SelCell, 5);
    RefDialogKeyUp(RefKeyTab, false);
    EXPECT_EQ(RefDlg.SelColumn, 1);
    EXPECT_EQ(RefDlg.SelCell, 1);
}

// With A following X no A is typed, whatever reaches its cell: Tab from the
// reference Z passes the A cells by, the keys typed go nowhere near A, and
// OK stores the A the dialog opened with.
TEST_F(RefPointDialogTest, AFollowingAnotherAxisTakesNoTypedA) {
    Glob.AxisAType = AxisAFollowsX;
    Glob.InputTClamp = 0;  // no tool cell in the cycle
    RefDialogOpen();
    RefDialogCellClick(1, 4);
    EXPECT_NE(RefDlg.SelCell, 4) << "a click on A is refused";
    RefDialogCellClick(1, 3);
    RefDialogKeyUp(RefKeyTab, false);
    Type("45");
    EXPECT_EQ(RefDialogKeyPress('\r'), 0);
    EXPECT_EQ(Ref(3), "0.0000");
    EXPECT_EQ(Mea(3), "0.0000");
    for (int i = 0; i < 10; ++i) {
        RefDialogKeyUp(RefKeyTab, false);
        EXPECT_NE(RefDlg.SelCell, 4) << "Tab " << i;
    }
    EXPECT_TRUE(RefDialogOk());
    EXPECT_EQ(Glob.RefBodGlob.A, 0);
}

// The tool cell follows one rule whatever reaches it: with a reference tool
// configured Tab passes it by and typed digits change no tool; without one,
// Tab reaches it and a typed tool offers the change.
TEST_F(RefPointDialogTest, TheToolCellRefusedByAClickIsRefusedByTabToo) {
    Glob.InputTClamp = 1;
    Glob.RVymenaNastroje.AutomatickaVymena = 0;  // a hand change: any tool number is one
    SpindleTool.AktTool = 1;
    for (const int referenceTool : {1, 0}) {
        SCOPED_TRACE(referenceTool);
        Glob.ReferenceToolNum = referenceTool;
        RefDialogOpen();
        RefDialogCellClick(1, 4);
        RefDialogKeyUp(RefKeyTab, false);
        Type("7");
        EXPECT_EQ(RefDialogKeyPress('\r'), 0);
        if (referenceTool > 0) {
            EXPECT_EQ(RefDlg.SelColumn, 2);
            EXPECT_EQ(RefDlg.SelCell, 1);
            EXPECT_EQ(RefDlg.toolCell, "1");
            EXPECT_FALSE(RefDlg.vymenit);
            EXPECT_EQ(Mea(0), "7.0000") << "the digits went to the cell Tab reached";
        } else {
            EXPECT_EQ(RefDlg.toolCell, "7");
            EXPECT_TRUE(RefDlg.vymenit);
            EXPECT_EQ(RefDlg.SelColumn, 1) << "back to the column Tab came from";
            EXPECT_TRUE(test::Logged("Usr:Edit Tnum (7) End (ok)"));
        }
        EXPECT_TRUE(RefDialogCancel());
    }
}

// A jog of the dialog writes the selected column; OK without a paused job
// stores the reference point, parks (nothing to park here) and saves the
// move log under the controller's identity.
TEST_F(RefPointDialogTest, JogIntoTheReferenceColumnAndOk) {
    Glob.ControllerId = "AB/12";
    std::filesystem::create_directories(Glob.ProgDir + "Logs");
    RefDialogCellClick(1, 1);
    RefBodAktive();
    RefDlg.jogKeysXyz = true;
    RefDialogKeyDown(RefKeyRight, false);
    EXPECT_EQ(SimPosition().X, 1100);
    EXPECT_EQ(Ref(0), "11.0000");
    EXPECT_TRUE(RefDialogOk());
    EXPECT_EQ(Glob.RefBodGlob.X, 11);
    EXPECT_EQ(UiMode, UiIdle);
    EXPECT_TRUE(FileExists(Glob.ProgDir + "Logs/Pojezdy-AB_12.log"));
}

// Shift+P opens the service dialog over the reference-point dialog, whose
// mode comes back after it; not while a cell is being typed, nor without
// Shift.
TEST_F(RefPointDialogTest, ShiftPOpensTheServiceDialog) {
    int modeBefore = -1;
    op.onAsk = [&modeBefore](const Question& q) {
        if (q.dialog == ServiceDialogName) modeBefore = UiMode;
    };
    op.Then(MrClosed, "", ServiceDialogName);
    RefDialogKeyDown(RefKeyP, false);
    EXPECT_EQ(modeBefore, -1) << "P alone opens nothing";
    RefDialogKeyDown(RefKeyP, true);
    EXPECT_EQ(modeBefore, UiRefPointDialog);
    EXPECT_EQ(UiMode, UiRefPointDialog);
    EXPECT_TRUE(op.Done());
    RefDialogCellClick(1, 1);
    Type("5");
    ASSERT_TRUE(RefDlg.TypingActive);
    RefDialogKeyDown(RefKeyP, true);
    EXPECT_EQ(op.questions.size(), 1u) << "not while typing";
}

// The movable sensor's start is a machine position that the measuring
// column shows less the tool's correction: OK gives it back unchanged when
// nothing was touched, however often the dialog is confirmed, and a typed Z
// is stored with the correction back on.
TEST_F(RefPointDialogTest, OkKeepsTheSensorStartWithAToolInTheSpindle) {
    const TGlob saved = Glob;
    const long double savedCorr = SpindleTool.ToolLengthCorr;
    TRSens& sensor = Glob.RSens[SensMovable];
    sensor.Use = 1;
    sensor.Start = {10, 20, -4, 0};
    sensor.UseAxis = {1, 1, 1, 0};
    SpindleTool.ToolLengthCorr = 2;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        RefDialogOpen();
        EXPECT_EQ(Mea(2), "-6.0000");
        EXPECT_TRUE(RefDialogOk());
        EXPECT_EQ(sensor.Start.Z, -4);
    }
    // A start captured in the service dialog opened over this one (Shift+P)
    // is shown the column's way and kept as captured.
    RefDialogOpen();
    EXPECT_EQ(ServiceCapture(0, 3, {false, false, true, false}, {"0", "0", "-3.5", "0"}), CaptureResult::Stored);
    EXPECT_EQ(Mea(2), "-5.5000");
    EXPECT_TRUE(RefDialogOk());
    EXPECT_EQ(sensor.Start.Z, -3.5);
    RefDialogOpen();
    RefDialogCellClick(2, 3);
    Type("-7");
    RefDialogKeyPress('\r');
    EXPECT_TRUE(RefDialogOk());
    EXPECT_EQ(sensor.Start.Z, -5);
    SpindleTool.ToolLengthCorr = savedCorr;
    Glob = saved;
}

// A continuous jog halted by its release ends on the unit's interrupt, whose
// service writes the position into the dialog's column of the active mode:
// with the measuring column active (as the dialog opens) the measuring
// column, never the reference point, which OK would commit. Likewise the
// other way round.
TEST_F(RefPointDialogTest, AHaltedJogWritesTheActiveColumnOnly) {
    for (const bool measuring : {true, false}) {
        SCOPED_TRACE(measuring ? "measuring column" : "reference column");
        StartAt({1000, 2000, -200, 0});
        RefDialogOpen();
        if (!measuring) {
            RefDialogCellClick(1, 1);
            RefBodAktive();
        }
        RefDlg.jogKeysXyz = true;
        RefDialogSelectStep(5);
        bool released = false;
        op.onProcessMessages = [this, &released] {
            if (released || sim::MovesOf(link.sim, '0').buffer.empty()) return;
            released = true;
            RefDialogKeyUp(RefKeyRight, false);
        };

        RefDialogKeyDown(RefKeyRight, false);

        op.onProcessMessages = nullptr;
        ASSERT_TRUE(released);
        const std::string reached = Trim(FormatFixed4(SimPosition().X / 100.0L));
        EXPECT_NE(reached, "10.0000");
        const std::string untouched = measuring ? Ref(0) : Mea(0);
        EXPECT_EQ(measuring ? Mea(0) : Ref(0), reached);
        EXPECT_EQ(untouched, measuring ? "5.0000" : "10.0000");
        EXPECT_EQ(measuring ? Ref(2) : Mea(2), measuring ? "-2.0000" : "-1.0000");
    }
}

// A jog key released before its deferred move started: a step is still
// made, a continuous move is not started.
TEST_F(RefPointDialogTest, AJogKeyReleasedBeforeItsMoveStartedRunsNoContinuousMove) {
    RefDialogCellClick(1, 1);
    RefBodAktive();
    RefDlg.jogKeysXyz = true;
    for (const int step : {4, 5}) {  // 10 mm, continuous
        SCOPED_TRACE(step);
        StartAt({1000, 2000, -200, 0});
        RefDialogSelectStep(step);
        RefDlg.RefDlgAction = 0;  // +X pressed: its move waits for the panel's timer
        RefDialogJogUp();
        RefDialogTimer();
        EXPECT_EQ(SimPosition().X, step == 4 ? 1000 + 10 * 100 : 1000);
        EXPECT_FALSE(MoveRunning);
    }
}

// The command that opens the dialog darkens the main window's menus: both
// ways out give them back, a Cancel that only halts a running move does not.
TEST_F(RefPointDialogTest, BothWaysOutGiveTheMainWindowItsMenusBack) {
    TMainWindowStandIn& window = MainWindowStandIn();
    window.menus = false;
    MoveRunning = true;
    EXPECT_FALSE(RefDialogCancel());
    EXPECT_FALSE(window.menus) << "the dialog stays open while the move halts";
    MoveRunning = false;
    EXPECT_TRUE(RefDialogCancel());
    EXPECT_TRUE(window.menus) << "after Cancel";
    window.menus = false;
    RefDialogOpen();
    EXPECT_TRUE(RefDialogOk());
    EXPECT_TRUE(window.menus) << "after OK";
    window = TMainWindowStandIn{};
}

// OK during a paused job goes to the program tool's change position on the
// axes that use it only; Cancel during a paused job before any OK sends no move.
TEST_F(RefPointDialogTest, PausedJobEndMoves) {
    JobInProgress = true;
    RunEnabled = false;
    ToolChangeRun.NewTool = 3;
    Glob.RVymenaNastroje.PosTool[3] = {30, 35, -4, 0};
    Glob.RVymenaNastroje.UseTCPos = {1, 0, 0, 0};
    EXPECT_TRUE(RefDialogCancel());
    EXPECT_EQ(test::Arr(SimPosition()), test::Arr(AxisSteps4{1000, 2000, -200, 0}));
    EXPECT_TRUE(Blocks().empty());
    RefDialogOpen();
    EXPECT_TRUE(RefDialogOk());
    EXPECT_EQ(test::Arr(SimPosition()), test::Arr(AxisSteps4{3000, 2000, -200, 0}));
}

// The jog panel opens only from the measuring column at its point; from
// there it runs between PLC events 219 and 220 in jog mode.
TEST_F(RefPointDialogTest, JogPanelFromTheMeasuringColumnOnly) {
    RefBodAktive();
    OpenJogPanel();
    EXPECT_TRUE(test::Logged("Err:JOG panel FAILED"));
    MereniAktive();
    int modeShown = -1;
    op.onAsk = [&modeShown](const Question& q) {
        if (q.dialog == JogDialogName) modeShown = UiMode;
    };
    op.Then(MrCancel, "", JogDialogName);
    OpenJogPanel();
    EXPECT_EQ(modeShown, UiJog);
    EXPECT_EQ(UiMode, UiRefPointDialog);
    EXPECT_TRUE(test::Logged("Usr:Jog panel End"));
    EXPECT_TRUE(op.Done());
}

// With a probe and the reference tool in the spindle the measurement is
// the probe dialog, in probe mode.
TEST_F(RefPointDialogTest, MeasurementOpensTheProbeDialog) {
    Glob.ProbeUse = 1;
    Glob.ReferenceToolNum = 1;
    SpindleTool.AktTool = 1;
    RefDialogOpen();
    static int modeInDialog = -1;
    modeInDialog = -1;
    InstallRefDialogProbe([] { modeInDialog = UiMode; });
    ASSERT_TRUE(RefDlg.mereni);
    MeasureToolOrProbe();
    EXPECT_EQ(modeInDialog, UiProbeDialog);
    EXPECT_EQ(UiMode, UiRefPointDialog);
    EXPECT_TRUE(test::Logged("Usr:Probe End"));
}

// The tool measured on the movable sensor sets the reference Z: at once
// (machine Z less the tool's correction), or, when the operator asked for
// it, through the reference-axis dialog, which gets the measured machine Z
// (it takes a pad's height and the correction off itself).
TEST_F(RefPointDialogTest, ToolOnTheMovableSensorSetsTheReferenceZ) {
    MovableSensorOnly only;
    TRSens& sensor = only.sensor;
    Glob.Akcelerace[0] = 500;
    InstallSequenceServices({.measureToolLength = ToolLengthMeasurement});
    InstallPlcEventRunner([](int) { return true; });
    link.sim.Edit([](sim::UnitSim& s) { s.Main().moves.stopMs = 0; });
    struct Case {
        uint8_t ask;
        const char* refZ;
    };
    for (const Case c : {Case{0, "-14.000"}, Case{1, "-2.0000"}}) {
        SCOPED_TRACE(c.ask);
        Glob.UseRefBodSetSens = c.ask;
        // The sensor's contact closes 12.005 mm down and opens at 12 mm.
        sensor.Start = {10, 20, -1, 0};  // where the machine stands
        sim::PlaceIp1ZSensor(link.sim, '0', {2401}, 15);
        RefDialogOpen();
        ASSERT_TRUE(RefDlg.mereni);
        test::ScriptedOperator dialogs;
        OperatorScope scope{dialogs};
        if (c.ask) dialogs.Then(MrCancel, "", MpgRefBodSetDialogName);
        MeasureToolOrProbe();
        EXPECT_TRUE(test::Logged("Usr:Tool mea1 End"));
        EXPECT_EQ(Ref(2), c.refZ);
        // It started where the machine stood, the point of the column.
        EXPECT_EQ(sensor.Start.Z, -1);
        EXPECT_TRUE(dialogs.Done());
        if (c.ask) {
            ASSERT_EQ(dialogs.questions.size(), 1u);
            EXPECT_EQ(dialogs.questions[0].value, "3");
            EXPECT_EQ(dialogs.questions[0].text, "-12.0000");
            EXPECT_EQ(dialogs.questions[0].subtype, 0);
            EXPECT_TRUE(test::Logged("Sys:SetRefZ Open"));
        } else {
            EXPECT_TRUE(dialogs.questions.empty());
        }
        // Back where it started for the next case.
        MoveToPoint({10, 20, -1, 0});
    }
    InstallPlcEventRunner(nullptr);
}

// The measuring column's Z is shown less the tool's correction and takes
// either sign; the sensor's start it stores is what the configuration reads
// back at the next start, whatever the operator typed: each stored key
// written as the writer writes it reads again without a word.
TEST_F(RefPointDialogTest, TheSensorsStartIsStoredAsTheConfigurationReadsIt) {
    MovableSensorOnly only;
    TRSens& sensor = only.sensor;
    sensor.Start = {10, 20, -1, 0};
    InstallSequenceServices({.measureToolLength = [](const TRSens&, AxisPos4&, bool) { return false; }});
    RefDialogOpen();
    ASSERT_TRUE(RefDlg.mereni);
    // The correction is 2: a cell of 1.5 is 3.5 above the machine's top.
    RefDialogView.merLabels[2] = "1.5000";
    MeasureToolOrProbe();
    InstallSequenceServices({});
    EXPECT_TRUE(test::Logged("Usr:Tool mea1 Start"));
    EXPECT_LE(sensor.Start.Z, 0) << "beyond the travel";
    for (const char* key : {"PohybSensStartX", "PohybSensStartY", "PohybSensStartZ", "PohybSensStartA"}) {
        SCOPED_TRACE(key);
        const CfgKey* k = FindCfgKey(key);
        ASSERT_NE(k, nullptr);
        CfgLine line;
        ReadCfgLine(std::string("  ") + key + "=" + FormatKeyValue(*k), line);
        EXPECT_EQ(ReadKeyValue(*k, line), ReadStatus::Taken);
    }
}

// The drilling panel opens at the column's point, in drilling mode; away
// from it nothing opens.
TEST_F(RefPointDialogTest, DrillingPanelAtThePointOnly) {
    int modeShown = -1;
    op.onAsk = [&modeShown](const Question& q) {
        if (q.dialog == DrillDialogName) modeShown = UiMode;
    };
    op.Then(MrCancel, "", DrillDialogName);
    OpenDrillPanel();
    EXPECT_EQ(modeShown, UiDrillingPanel);
    EXPECT_EQ(UiMode, UiRefPointDialog);
    EXPECT_TRUE(test::Logged("Usr:Drill panel End"));
    RefDialogView.merLabels[0] = "30.0000";
    RefreshRefDialogButtons();
    OpenDrillPanel();
    EXPECT_TRUE(test::Logged("Err:Drill panel FAILED"));
    EXPECT_TRUE(op.Done());
}

// The go-to adds the tool's correction and holds Z at the top: a cell of
// -1 with a correction of 3 goes to Z 0; the cell then shows Z less it.
TEST_F(RefPointDialogTest, GoToHoldsZAtTheTop) {
    SpindleTool.ToolLengthCorr = 3;
    RefDialogView.merLabels = {"12.0000", "20.0000", "-1.0000", "0.0000"};
    MoveToSelectedPoint();
    EXPECT_EQ(SimPosition().X, 1200);
    EXPECT_EQ(SimPosition().Z, 0);
    EXPECT_EQ(Mea(2), "-3.0000");
    EXPECT_TRUE(StrojNaPoloze()) << "the cells, less the correction, name where it stands";
}

// The change question answered otherwise leaves the old tool in the spindle.
TEST_F(RefPointDialogTest, RefusedManualChangeKeepsTheTool) {
    SpindleTool.AktTool = 2;
    RefDlg.toolCell = "5";
    op.Then(MrNo, "", MsgDialogName).Then(MrOk, "", MsgDialogName);
    ChangeToolFromRefDialog();
    EXPECT_EQ(SpindleTool.AktTool, 2);
    EXPECT_TRUE(test::Logged("Usr:T5 manual unload canceled by user"));
    EXPECT_TRUE(test::Logged("Sys:ToolChange End (err)"));
    EXPECT_TRUE(test::Logged("Sys:ToolChange End"));
    EXPECT_TRUE(op.Done());
}

// A change from the dialog stops the spindle and switches the coolant off
// before the operator reaches into the machine, as a job's change does,
// whether the operator then takes the new tool or not.
TEST_F(RefPointDialogTest, ChangeStopsTheSpindleAndTheOutputsFirst) {
    test::WireSpindle(link.sim);
    ProgSpindleSpeed = 12000;
    for (const int answer : {MrOk, MrNo}) {
        SCOPED_TRACE(answer == MrOk ? "taken" : "refused");
        ASSERT_TRUE(SpindleControl(SpindleCW, 0));
        ASSERT_TRUE(SetCoolantOn(false));
        ASSERT_NE(sim::IoOf(link.sim, '0').outputs, 0xFF);
        SpindleTool.AktTool = 2;
        RefDlg.toolCell = "5";
        bool stoppedBeforeAsked = false;
        op.onAsk = [&](const Question& q) {
            if (q.dialog == MsgDialogName && q.text.find(Msg(119)) == 0)
                stoppedBeforeAsked = sim::IoOf(link.sim, '0').outputs == 0xFF &&
                                     sim::SetupOf(link.sim, '3').speedValue == 0;
        };
        op.Then(answer, "", MsgDialogName);
        if (answer != MrOk) op.Then(MrOk, "", MsgDialogName);
        ChangeToolFromRefDialog();
        EXPECT_TRUE(stoppedBeforeAsked);
        EXPECT_EQ(SpindleTool.AktTool, answer == MrOk ? 5 : 2);
        EXPECT_EQ(SpindleState, SpindleOff);
        EXPECT_EQ(sim::IoOf(link.sim, '0').outputs, 0xFF);
        EXPECT_TRUE(op.Done());
    }
    InstallSpindleService({});
}

// Corrections in use without a fixed sensor: nothing can measure the new
// tool, which keeps the correction it has; the change goes through, with
// the end event's notice, and is no failure.
TEST_F(RefPointDialogTest, ManualChangeWithCorrectionsAndNoFixedSensorGoesThrough) {
    Glob.CorrectionUsage = 1;
    ASSERT_EQ(Glob.RSens[SensFixed].Use, 0) << "the shipped machine has no fixed sensor";
    ASSERT_EQ(Glob.RSens[SensFixed].InToolMag, 0);
    SpindleTool.AktTool = 2;
    RefDlg.toolCell = "5";
    op.Then(MrOk, "", MsgDialogName).Then(MrOk, "", MsgDialogName);
    ChangeToolFromRefDialog();
    EXPECT_EQ(SpindleTool.AktTool, 5);
    EXPECT_EQ(SpindleTool.LastTool, 2);
    EXPECT_EQ(op.TextsOf(MsgDialogName).back(), Msg(13));
    EXPECT_FALSE(test::Logged("Sys:ToolChange End (err)"));
    EXPECT_TRUE(test::Logged("Sys:ToolChange End"));
    EXPECT_TRUE(op.Done());
}

// The tool's correction after a change is its static entry, length and
// wear: its dynamic value is the trigger height on the fixed sensor, a
// machine Z, and taken as a length it would send the return move down by
// that much.
TEST_F(RefPointDialogTest, ManualChangeTakesTheStaticCorrection) {
    Glob.ReturnFromToolChange = 1;  // as the shipped configuration has it
    StartAt({1000, 2000, -2000, 0});  // Z -10
    StaticCorrections[5] = {2, 0.5L};
    DynamicCorrections[5] = {-80, 0};
    SpindleTool.AktTool = 2;
    RefDlg.toolCell = "5";
    op.Then(MrOk, "", MsgDialogName);
    ChangeToolFromRefDialog();
    EXPECT_EQ(SpindleTool.AktTool, 5);
    EXPECT_EQ(SpindleTool.ToolLengthCorr, 2.5L);
    EXPECT_EQ(SimPosition().Z, -1500) << "back at Z -10 raised by the new tool's 2.5";
    EXPECT_FALSE(test::Logged("Sys:ToolChange End (err)"));
    EXPECT_TRUE(op.Done());
    StaticCorrections[5] = DynamicCorrections[5] = TStaticCorrection{};
}

// A manual change from the dialog counts as one in the statistics, and the
// tool taken out counts its unloading; a refused change counts nothing.
TEST_F(RefPointDialogTest, ManualChangeCountsInTheStatistics) {
    struct Case {
        int answer;
        int32_t changes, unloadsOfT2;
    } cases[] = {{MrNo, 0, 0}, {MrOk, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Rstatistic.MtcCnt = 0;
        Rstatistic.Tools[2].UnloadCnt = 0;
        SpindleTool.AktTool = 2;
        RefDlg.toolCell = "5";
        op.Then(c.answer, "", MsgDialogName);
        if (c.answer != MrOk) op.Then(MrOk, "", MsgDialogName);
        ChangeToolFromRefDialog();
        EXPECT_EQ(Rstatistic.MtcCnt, c.changes);
        EXPECT_EQ(Rstatistic.Tools[2].UnloadCnt, c.unloadsOfT2);
        EXPECT_EQ(Rstatistic.Tools[5].UnloadCnt, 0);
        EXPECT_TRUE(op.Done());
    }
}

}  // namespace
}  // namespace tolvex
