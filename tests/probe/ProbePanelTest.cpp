#include "base/runstate/ProbeRunState.h"
#include "probe/ProbePanel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/AppState.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "comm/link/LinkGuard.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "machine/MachineFlags.h"
#include "machine/sequences/HandWheelPanel.h"
#include "machine/sequences/JogTravel.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/sequences/RefDialogPositions.h"
#include "manual/JogPanel.h"
#include "manual/RefPointDialog.h"
#include "probe/ProbeTouch.h"
#include "probe/ProbeDialogs.h"
#include "probe/ProbeLink.h"
#include "probe/ProbeParamDialogs.h"
#include "probe/ProbeParams.h"
#include "stats/StatsRecord.h"
#include "support/LogLines.h"
#include "support/TempProgDir.h"
#include "tools/SpindleTool.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;

// The probe dialog open over the block of ProbeLinkTest (X and Y 100..200,
// top at Z -10) and a standard ring, the probe 1.5 mm left of the block's
// left side below its top.
class ProbePanelTest : public test::ProbeLinkTest {
protected:
    void SetUp() override {
        ProbeLinkTest::SetUp();
        Glob.StepsPerMmIp1 = {100, 100, static_cast<long double>(kZ), 10};
        Glob.AxisAType = 0;
        state_ = Mount({Block(), Ring()});
        StandAt(97.5, 150, -12);
        UiMode = UiProbeDialog;
        ProbeDialogOpen();
    }
    void TearDown() override {
        UiMode = UiIdle;
        ShowMachineCoords = true;
        ProbeLinkTest::TearDown();
    }
    // A standard ring of 20 mm around (50, 50) in a plate whose top is Z 0.
    static sim::Workpiece Ring() {
        sim::Workpiece ring;
        ring.kind = sim::Workpiece::Hole;
        ring.x0 = 0, ring.x1 = 9000, ring.y0 = 0, ring.y1 = 9000;
        ring.top = 0, ring.bottom = 40 * kZ;
        ring.cx = 5000, ring.cy = 5000, ring.radiusMm = 10, ring.holeBottom = ring.bottom;
        return ring;
    }
    std::shared_ptr<sim::TouchProbeState> state_;
};

// The opening: simple probing, no start, the 1 mm step, machine coordinates
// whatever the last closing left.
TEST_F(ProbePanelTest, OpensInSimpleProbingWithMachineCoordinates) {
    SwitchProbeCoordDisplay();
    EXPECT_EQ(ProbeDialogView.coordCaption, "WCS");
    ProbeDialogClose();
    ProbeDialogOpen();
    EXPECT_EQ(ProbeDialogView.coordCaption, "MCS");
    EXPECT_TRUE(ShowMachineCoords);
    EXPECT_EQ(ProbeDialogView.pressedStep, 1);
    EXPECT_EQ(ProbeDialogView.pressedType, 0);
    EXPECT_FALSE(ProbeDialogView.startEnabled);
    EXPECT_EQ(ProbeRun.ProbeType, 0);
    EXPECT_EQ(ProbePanelView.typeLabel, "Jednoduché");
    EXPECT_EQ(ProbePanelView.cells[1][0], "X");
    EXPECT_EQ(ProbePanelView.cells[1][2], "---.---");
    EXPECT_EQ(ProbeDialogView.positions[0], "  97.500");
    EXPECT_TRUE(test::Logged("Sys:Step 1"));
}

// Right arrow with the 1 mm step: one touch, the reference X from the
// contact; the key's repeats start nothing until it is released.
TEST_F(ProbePanelTest, ArrowKeyTouchSetsTheReferenceAxis) {
    StandAt(98.5, 150, -12);  // half a millimetre from the side
    EXPECT_FALSE(ProbeFormKeyDown(JogKeyRight, false));
    EXPECT_EQ(Rstatistic.ProbeTouches, 1);
    const auto refX = [this] {
        std::string text;
        for (const auto& s : op.shown)
            if (s.target == "LbRefX") text = s.text;
        return text;
    };
    long double x = 0;
    ASSERT_EQ(ParseNumber(Trim(refX()), x, 0, false), 1);
    EXPECT_NEAR(x, 100, 0.01 + 1e-9);
    EXPECT_TRUE(ProbeRun.ProbeKeyHeld);
    ProbeFormKeyDown(JogKeyRight, false);
    EXPECT_EQ(Rstatistic.ProbeTouches, 1);
    ProbeFormKeyUp();
    EXPECT_FALSE(ProbeRun.ProbeKeyHeld);
    // 1 mm away: the step ends before the side, nothing is set, and the
    // operator is told that the probe met nothing.
    StandAt(97.5, 150, -12);
    op.shown.clear();
    op.Then(MrOk, {}, MsgDialogName);
    ProbeFormKeyDown(JogKeyRight, false);
    EXPECT_TRUE(refX().empty());
    EXPECT_NEAR(SimMm().X, 98.5, 1e-9);
    EXPECT_TRUE(test::Logged("Usr:+X (key)"));
    EXPECT_TRUE(test::Logged("Err:Probe no touch"));
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, Msg(167));
    EXPECT_EQ(op.questions[0].kind, MkError);
    EXPECT_TRUE(op.Done());
}

// A search over the whole travel finds nothing on its way; Space, handled
// by the window while the probe moves, ends it where it is.
TEST_F(ProbePanelTest, SpaceEndsAWholeTravelSearch) {
    StandAt(50, 150, -12);
    SetProbeStep(kWholeTravel);
    bool pressed = false;
    op.onProcessMessages = [this, &pressed] {
        if (pressed || sim::MovesOf(link.sim, '0').buffer.empty()) return;
        pressed = true;
        ProbeFormKeyDown(JogKeySpace, false);
    };
    ProbeFormKeyDown(JogKeyLeft, false);
    op.onProcessMessages = nullptr;
    ProbeFormKeyUp();
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(test::Logged("Sys:Flag HALT"));
    EXPECT_GT(SimMm().X, 0);
    EXPECT_LT(SimMm().X, 50);
    EXPECT_FALSE(MoveRunning);
    EXPECT_FALSE(AutoRunActive);
    for (const auto& s : op.shown) EXPECT_NE(s.target, "LbRefX");
    HaltRequest = Halted = false;
}

// The jog panel's probe mode with the program's touch: a 1 mm step that
// meets nothing tells the operator so; one that meets the block says nothing.
TEST_F(ProbePanelTest, AJogProbeStepThatMeetsNothingSaysSo) {
    ProbeDialogClose();
    InstallJogProbeTouch(ProbeTouchTellingNoContact);
    Glob.ProbeUse = 1;
    Glob.ReferenceToolNum = 1;
    SpindleTool.AktTool = 1;
    JogPanel = TJogPanel{};
    JogView = TJogView{};
    RefDlg.RefDlgFeed = 20;
    UiMode = UiJog;
    JogPanelOpen();
    JogProbeSwitch();
    ASSERT_TRUE(JogPanel.JogProbeMode);
    JogPanel.JogStepMm = 1;

    StandAt(97.5, 150, -12);
    op.Then(MrOk, {}, MsgDialogName);
    JogKeyDown(JogKeyRight, false, false);
    JogKeyUp();
    EXPECT_NEAR(SimMm().X, 98.5, 1e-9);
    EXPECT_TRUE(test::Logged("Err:Probe no touch"));
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, Msg(167));

    StandAt(98.5, 150, -12);
    JogKeyDown(JogKeyRight, false, false);
    JogKeyUp();
    EXPECT_EQ(Rstatistic.ProbeTouches, 1);
    EXPECT_EQ(op.questions.size(), 1u);
    EXPECT_TRUE(op.Done());
    JogPanelClose();
    InstallJogProbeTouch(nullptr);
}

// A button touch of one motor step ("krok") along +Y moves 1 / steps per mm.
TEST_F(ProbePanelTest, MotorStepButtonTouch) {
    SetProbeStep(0);
    ProbeMoveDown(2);
    op.Then(MrOk, {}, MsgDialogName);  // one step meets nothing
    ProbeButtonTouch();
    EXPECT_TRUE(op.Done());
    EXPECT_NEAR(SimMm().Y, 150.01, 1e-9);
    EXPECT_TRUE(test::Logged("Usr:Step pulse"));
    EXPECT_TRUE(test::Logged("Usr:+Y (btn)"));
}

// The go-to: -5 in machine coordinates drives X to 0; in work coordinates
// 10 with the reference at 100 (local 0) drives to 110, into the block: a
// collision, message 168, the measuring label unchanged.
TEST_F(ProbePanelTest, GoToClampsAndStopsOnAContact) {
    StandAt(3, 150, -12);
    op.Then(MrOk, "-5", SetDialogName);
    ProbeGoTo(0);
    EXPECT_NEAR(SimMm().X, 0, 1e-9);
    EXPECT_EQ(RefDialogView.merLabels[0], FormatFixed4(0));
    EXPECT_TRUE(test::Logged("Sys:MoveTo X=0.000"));

    StandAt(90, 150, -12);
    RefDialogView.refLabels[0] = "100.0000";
    SwitchProbeCoordDisplay();
    op.Then(MrOk, "10", SetDialogName).Then(MrOk);
    ProbeGoTo(0);
    EXPECT_TRUE(test::Logged("Sys:MoveTo X=110.000"));
    EXPECT_TRUE(test::Logged("Err:Probe collision"));
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), (Strings{Msg(168)}));
    EXPECT_EQ(RefDialogView.merLabels[0], FormatFixed4(0));
    EXPECT_LT(SimMm().X, 100);
    ExpectRestored();
}

// A typed Z is the tool tip's: the probe goes to it raised by the tool's
// correction, and the measuring column, which holds Z less the correction
// as its other writers keep it, gets the typed value back.
TEST_F(ProbePanelTest, GoToZKeepsTheMeasuringColumnLessTheCorrection) {
    SpindleTool.ToolLengthCorr = 3;
    op.Then(MrOk, "-8", SetDialogName);
    ProbeGoTo(2);
    EXPECT_NEAR(SimMm().Z, -5, 1e-9);
    EXPECT_TRUE(test::Logged("Sys:MoveTo Z=-5.000"));
    EXPECT_EQ(RefDialogView.merLabels[2], FormatFixed4(-8));
    SpindleTool.ToolLengthCorr = 0;
}

// An entry that reads as a number but is none (the keypad's arithmetic can
// overflow into an infinity, and an infinity times 0 is no number): nothing
// moves and the measuring label stays, as in the other panels' go-tos.
TEST_F(ProbePanelTest, GoToOfAnEntryThatIsNoFiniteNumberMovesNothing) {
    for (const char* entry : {"1e4900*1e4900*0", "1e4900*1e4900"}) {
        SCOPED_TRACE(entry);
        StandAt(90, 150, -12);
        RefDialogView.merLabels[0] = "keep";
        op.Then(MrOk, entry, SetDialogName);

        ProbeGoTo(0);

        EXPECT_TRUE(Blocks().empty());
        EXPECT_NEAR(SimMm().X, 90, 1e-9);
        EXPECT_EQ(RefDialogView.merLabels[0], "keep");
        EXPECT_TRUE(test::Logged("Usr:ProbePos EditX End"));
    }
}

// The corner's parameter dialog: Cancel leaves simple probing; OK with a
// plan beyond the travel shows "Mimo limity" and keeps the type.
TEST_F(ProbePanelTest, TypeButtonsThroughTheirDialogs) {
    SetProbeType(3);
    op.Then(MrCancel, "", Probe1ParamDialogName);
    ProbeTypeButton(1);
    EXPECT_EQ(ProbeRun.ProbeType, 0);
    EXPECT_FALSE(ProbeDialogView.startEnabled);

    TRProbingSet& b = Glob.Probing[1];
    b.Origin = 1, b.FirstAxis = 1, b.MeaY = 1;
    ProbeRun.ProbeAxes[0] = 1;
    StandAt(3, 3, -12);  // the Y point would lie below Y 0
    op.Then(MrOk, "5\n2", Probe1ParamDialogName);
    ProbeTypeButton(1);
    EXPECT_EQ(b.Dist, 5);
    EXPECT_EQ(b.Depth, 2);
    EXPECT_EQ(ProbePanelView.stateLabel, "Mimo limity");
    EXPECT_EQ(ProbeRun.ProbeType, 0);
    EXPECT_FALSE(ProbeDialogView.startEnabled);
    EXPECT_TRUE(test::Logged("Usr:Probe corner End"));
}

// A parameter that reads as a number but is none (the keypad's arithmetic
// overflowed) is refused as an unreadable one: it would pass the plan's
// travel check, which compares, and send the probe nowhere a number says.
TEST_F(ProbePanelTest, AParameterThatIsNoFiniteNumberIsRefused) {
    TRProbingSet& b = Glob.Probing[1];
    b.Origin = 1, b.FirstAxis = 1, b.MeaX = 1, b.Dist = 5, b.Depth = 2;
    StandAt(90, 150, -12);
    for (const char* entry : {"1e4900*1e4900*0", "1e4900*1e4900"}) {
        SCOPED_TRACE(entry);
        SetProbeType(0);
        ProbeDialogView.startEnabled = false;
        op.Then(MrOk, std::string(entry) + "\n2", Probe1ParamDialogName).Then(MrOk);
        const size_t shown = op.TextsOf("TTolvMsgDialog").size();

        ProbeTypeButton(1);

        const Strings texts = op.TextsOf("TTolvMsgDialog");
        ASSERT_EQ(texts.size(), shown + 1);
        EXPECT_EQ(texts.back(), Msg(74) + entry);
        EXPECT_EQ(b.Dist, 5);
        EXPECT_FALSE(ProbeDialogView.startEnabled);
        ProbeStartCycle();
        EXPECT_TRUE(Blocks().empty());
    }
}

// The lamps follow the probe's input at its active level, and skip a round
// while a move runs.
TEST_F(ProbePanelTest, LampsFromTheProbeInput) {
    Glob.ProbeWireless = 1;
    ProbeDialogOpen();
    EXPECT_EQ(ProbeDialogView.irLamp, LampColour::Green);
    ProbeLampTick();
    EXPECT_EQ(ProbeDialogView.probeLamp, LampColour::Green);
    StandAt(99.5, 150, -12);  // the ball in the side
    ProbeLampTick();
    EXPECT_EQ(ProbeDialogView.probeLamp, LampColour::Red);
    state_->outOfRange = true;
    StandAt(97, 150, -12);
    MoveRunning = true;
    ProbeLampTick();
    MoveRunning = false;
    EXPECT_EQ(ProbeDialogView.probeLamp, LampColour::Red);
    ProbeLampTick();
    EXPECT_EQ(ProbeDialogView.probeLamp, LampColour::Green);
    EXPECT_EQ(ProbeDialogView.irLamp, LampColour::Red);
}

// The closing hands the position to the reference-point dialog's measuring
// column, Z without the tool's length correction.
TEST_F(ProbePanelTest, ClosingWritesTheMeasuringColumn) {
    SpindleTool.ToolLengthCorr = 2;
    ProbeRun.ProbeType = 3;
    ProbeDialogClose();
    EXPECT_EQ(ProbeRun.ProbeType, 0);
    EXPECT_EQ(RefDialogView.merLabels[0], FormatFixed4(97.5L));
    EXPECT_EQ(RefDialogView.merLabels[2], FormatFixed4(-14));
    EXPECT_FALSE(ProbeDialogView.lampTimer);
}

// The characteristic: a spread count of 1 fails before anything moves; a
// count of 3 measures three entries named " /S0" .. " /S2".
TEST_F(ProbePanelTest, CharacteristicWithSpread) {
    test::TempProgDir dir;
    std::filesystem::create_directories(dir.Path() + "Int");
    Rstatistic.ProbeChars.assign(5, {});
    Rstatistic.ProbeChars[0].Name = "used";
    CalProbeFields = {};
    CalProbeFields.name = "Kruh";
    CalProbeFields.points = "4";
    CalProbeFields.diameter = "20";
    CalProbeFields.spread = true;
    CalProbeFields.spreadCount = "1";
    op.Then(MrYes, "", CalProbeDialogName).Then(MrOk);
    EXPECT_FALSE(ProbeCharacteristicButton());
    EXPECT_TRUE(test::Logged("Err:Cal probe spread count lower then 2"));
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), (Strings{Msg(380)}));
    EXPECT_EQ(Rstatistic.ProbeTouches, 0);

    // Around the reference point, the ring's centre.
    RefDialogView.refLabels = {"50.0000", "50.0000", "-5.0000", "0.0000"};
    StandAt(50, 50, -5);
    CalProbeFields.spreadCount = "3";
    op.Then(MrYes, "", CalProbeDialogName);
    EXPECT_TRUE(ProbeCharacteristicButton());
    EXPECT_EQ(Rstatistic.ProbeChars[1].Name, "Kruh /S0");
    EXPECT_EQ(Rstatistic.ProbeChars[2].Name, "Kruh /S1");
    EXPECT_EQ(Rstatistic.ProbeChars[3].Name, "Kruh /S2");
    EXPECT_EQ(Rstatistic.ProbeChars[1].SpreadCnt, 3);
    EXPECT_EQ(Rstatistic.ProbeTouches, 12);
}

// A ring diameter or a count of points that reads as a number but is none
// (the keypad's arithmetic overflowed) is refused as one not set, before a
// touch: the touches' vectors and the table of points are made of them.
TEST_F(ProbePanelTest, ACharacteristicOfNoFiniteNumberIsRefused) {
    test::TempProgDir dir;
    std::filesystem::create_directories(dir.Path() + "Int");
    RefDialogView.refLabels = {"50.0000", "50.0000", "-5.0000", "0.0000"};
    StandAt(50, 50, -5);
    const struct {
        const char *diameter, *points, *line;
    } cases[] = {
        {"1e4900*1e4900*0", "4", "Err:Cal probe dia not set"},
        {"1e4900*1e4900", "4", "Err:Cal probe dia not set"},
        {"20", "1e4900*1e4900", "Err:Cal probe points num not set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.diameter) + " " + c.points);
        Rstatistic.ProbeChars.assign(5, {});
        CalProbeFields = {};
        CalProbeFields.name = "Kruh";
        CalProbeFields.points = c.points;
        CalProbeFields.diameter = c.diameter;
        Log.SysRing().Clear();
        op.questions.clear();
        op.Then(MrYes, "", CalProbeDialogName).Then(MrOk);
        EXPECT_FALSE(ProbeCharacteristicButton());
        EXPECT_TRUE(test::Logged(c.line));
        EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), (Strings{Msg(380)}));
        EXPECT_TRUE(Blocks().empty());
        EXPECT_EQ(Rstatistic.ProbeChars[0].Name, "");
    }
}

// Every entry in use, or a spread series running into one: refused before a
// touch, with the cause in the log and message 380, and the entries kept
// (entry 0 above all, which a full table used to lose).
TEST_F(ProbePanelTest, ACharacteristicWithoutAFreeEntryIsRefused) {
    test::TempProgDir dir;
    std::filesystem::create_directories(dir.Path() + "Int");
    RefDialogView.refLabels = {"50.0000", "50.0000", "-5.0000", "0.0000"};
    StandAt(50, 50, -5);
    const struct {
        const char* name;
        std::vector<std::string> names;  // the entries before, "" free
        bool spread;
    } cases[] = {
        {"all in use", {"A", "B", "C"}, false},
        {"series of three from entry 1", {"A", "", "", "D"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rstatistic.ProbeChars.assign(c.names.size(), {});
        for (size_t i = 0; i < c.names.size(); ++i) {
            Rstatistic.ProbeChars[i].Name = c.names[i];
            Rstatistic.ProbeChars[i].PtCount = 7;
        }
        CalProbeFields = {};
        CalProbeFields.name = "Kruh";
        CalProbeFields.points = "4";
        CalProbeFields.diameter = "20";
        CalProbeFields.spread = c.spread;
        CalProbeFields.spreadCount = "3";
        Log.SysRing().Clear();
        op.questions.clear();
        op.Then(MrYes, "", CalProbeDialogName).Then(MrOk);
        EXPECT_FALSE(ProbeCharacteristicButton());
        EXPECT_TRUE(test::Logged("Err:Cal probe no free entry"));
        EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), (Strings{Msg(380)}));
        EXPECT_EQ(Rstatistic.ProbeTouches, 0);
        for (size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(Rstatistic.ProbeChars[i].Name, c.names[i]) << i;
            EXPECT_EQ(Rstatistic.ProbeChars[i].PtCount, 7) << i;
        }
    }
    EXPECT_TRUE(op.Done());
}

}  // namespace
}  // namespace tolvex
