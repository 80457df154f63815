#include "machine/toolchange/ToolChange.h"

#include <gtest/gtest.h>

#include "ToolChangeLink.h"
#include "support/EnglishTexts.h"
#include "base/MsgTable.h"
#include "dialogs/MessageBox.h"
#include "machine/interrupt/InterruptDialog.h"
#include "machine/ProgramState.h"
#include "machine/moves/PointMoves.h"
#include "machine/sequences/RefDialogPositions.h"
#include "machine/sequences/SequenceServices.h"
#include "machine/sequences/ToolMeasure.h"
#include "manual/RefPointDialog.h"
#include "tools/SpindleTool.h"
#include "unitsim/IndepZHead.h"
#include "job/program/LoadedJob.h"
#include "machine/ToolChangeRun.h"
#include "base/runstate/MagazineState.h"

namespace tolvex::test {
namespace {

// The manual change against the simulated machine: the spindle goes to the
// tool's change position, then the interruption dialog in tool-change mode
// asks the operator.
class ManualToolChangeTest : public ToolChangeLinkTest {
protected:
    void SetUp() override {
        ToolChangeLinkTest::SetUp();
        TGlob& g = Glob;
        g.RVymenaNastroje.AutomatickaVymena = 0;
        g.RVymenaNastroje.PosTool[3] = {100, 50, -20, 0};
        g.RVymenaNastroje.UseTCPos = {1, 1, 0, 0};
        g.RefBodGlob = {10, 10, -20, 0};
        g.Layer[3].Name = "Kontura";
        g.RTool[3].Poznamka = "fréza 6 mm";
        Glob.InputTClamp = 0;
    }
};

// With DirMeas the first pass takes New global Z without the dialog; the
// dialog then offers Continue, which puts the new tool in.
TEST_F(ManualToolChangeTest, DirMeasTakesNewGlobalZFirst) {
    Glob.DirMeas = 1;
    op.Then(MrClosed, {}, "TRefBodDialog").Then(IntrContinue, {}, IntrDialogName);

    EXPECT_TRUE(ManualToolChange(3));

    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[0].dialog, "TRefBodDialog");
    EXPECT_EQ(op.questions[1].value, "Výměna nástroje, měření");
    EXPECT_TRUE(IntrDialogView.toolChange);
    EXPECT_TRUE(IntrDialogView.contEnabled);
    EXPECT_EQ(IntrDialogView.note, "Kontura\r\nfréza 6 mm");
    EXPECT_EQ(tolvex::SpindleTool.AktTool, 3);
    EXPECT_EQ(tolvex::SpindleTool.LastTool, 1);
    EXPECT_TRUE(Logged("Usr:MtcDg NewGlobZ"));
    EXPECT_TRUE(Logged("Sys:ToolChange:AktTool=1 NewTool=3"));
    EXPECT_TRUE(Logged("Sys:ManualTooChange End"));
    EXPECT_EQ(toolEvents, (std::vector<int>{4, 6, 7, 5}));
    // At the tool's change position (X, Y of PosTool), standing, the cover off again.
    EXPECT_EQ(SimPosition().X, 10000);
    EXPECT_EQ(SimPosition().Y, 5000);
    EXPECT_TRUE(AxesStand());
    EXPECT_EQ(UnitOutputs(), 0xFF);
    EXPECT_EQ(Rstatistic.MtcCnt, 1);
    EXPECT_FALSE(Halted);
}

// Without DirMeas, Continue is not offered before a measurement: an answer
// of Continue counts as Stop, which ends the job with the old tool.
TEST_F(ManualToolChangeTest, ContinueBeforeMeasuringEndsTheJob) {
    op.Then(IntrContinue, {}, IntrDialogName);

    EXPECT_FALSE(ManualToolChange(3));

    EXPECT_FALSE(IntrDialogView.contEnabled);
    EXPECT_TRUE(Logged("Usr:MtcDg stop"));
    EXPECT_EQ(tolvex::SpindleTool.AktTool, 1);
    EXPECT_TRUE(Halted);
    EXPECT_EQ(UnitOutputs(), 0xFF);  // the machine cover is off again
    EXPECT_TRUE(AxesStand());
}

// The magazine state cannot be saved as the change ends (the unit refuses
// its copy): the job ends halted, and the change's closing event 5 still
// runs, so that what event 4 switched on at its start is off again.
TEST_F(ManualToolChangeTest, AFailedStateSaveStillRunsTheClosingEvent) {
    Glob.InputTClamp = 1;
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("EW", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
    });
    // The operator stops the job in the dialog and confirms every message
    // of the failed save.
    struct StopThenOk final : Operator {
        Answer Ask(const Question& q) override { return {q.dialog == IntrDialogName ? int{IntrStop} : int{MrOk}, {}}; }
        void ProcessMessages() override {}
        void Show(Display, const std::string&) override {}
    } stopThenOk;
    OperatorScope scope(stopThenOk);

    EXPECT_FALSE(ManualToolChange(3));

    EXPECT_FALSE(MagStatusOk);
    EXPECT_TRUE(Halted);
    EXPECT_EQ(tolvex::SpindleTool.AktTool, 1);
    EXPECT_EQ(toolEvents.front(), 4);
    EXPECT_EQ(toolEvents.back(), 5);
    EXPECT_EQ(UnitOutputs(), 0xFF);  // the magazine cover and the machine cover off
    EXPECT_FALSE(OutputStates.TCoverOn[0]);
    EXPECT_TRUE(AxesStand());
}

// On a machine without a tool sensor the operator sets the new tool's Z
// with New global Z and goes on. The reference-point dialog selects its jog
// step as it opens, which asks a running move to halt; no move runs then,
// and the job's next move after Continue must still reach its end.
TEST_F(ManualToolChangeTest, NewGlobalZThenContinueLeavesTheNextMoveRunning) {
    Glob.RVymenaNastroje.UsePark = {};
    op.onAsk = [](const Question& q) {
        if (q.dialog != RefBodDialogName) return;
        RefDialogOpen();
        EXPECT_TRUE(RefDialogOk());
    };
    op.Then(IntrNewGlobZ, {}, IntrDialogName).Then(MrOk, {}, RefBodDialogName).Then(IntrContinue, {}, IntrDialogName);

    ASSERT_TRUE(ManualToolChange(3));
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(tolvex::SpindleTool.AktTool, 3);
    // One change, though the dialog showed twice around the new Z.
    EXPECT_EQ(Rstatistic.MtcCnt, 1);

    // The job's next move: 20 mm along X from the change position.
    DestSteps = CurSteps;
    DestSteps.X += 2000;
    MoveToTarget();
    EXPECT_FALSE(Halted);
    EXPECT_FALSE(MoveStopped);
    EXPECT_FALSE(Logged("Flag:Halt Active"));
    EXPECT_EQ(SimPosition().X, 12000);
    EXPECT_TRUE(AxesStand());
    op.onAsk = nullptr;
    RefDlg = TRefPointDialog{};
    RefDialogView = TRefDialogView{};
}

// A job whose top would rise above machine zero with the new global Z is
// refused with ToolTooLong, back to the dialog.
TEST_F(ManualToolChangeTest, NewGlobalZAboveTheTravelReturnsToTheDialog) {
    LoadedJob.ExtentsMcsMax = {0, 0, 25, 0};
    op.Then(IntrNewGlobZ, {}, IntrDialogName)
        .Then(MrClosed, {}, "TRefBodDialog")
        .Then(MrOk, {}, MsgDialogName)
        .Then(IntrStop, {}, IntrDialogName);

    EXPECT_FALSE(ManualToolChange(3));

    EXPECT_TRUE(Logged("Err:ToolTooLong"));
    EXPECT_EQ(op.TextsOf(MsgDialogName).front(), Msg(51) + "\r\n" + Msg(52) + "\r\n" + Msg(53));
    EXPECT_FALSE(op.questions.back().items.empty());
    EXPECT_EQ(tolvex::SpindleTool.AktTool, 1);
}

// The fixed sensor under the simulated Ip1's Z (1000 steps per mm, counted
// downwards) on input 15; each measurement touches it at the next depth.
class MeasuringToolChangeTest : public ManualToolChangeTest {
protected:
    void SetUp() override {
        ManualToolChangeTest::SetUp();
        TGlob& g = Glob;
        g.StepsPerMmIp1 = {100, 100, 1000, 10};
        g.Akcelerace[0] = 500;
        g.IntrEnableMaskIp1 = g.InputLevelMaskIp1 = 0;
        TRSens& s = g.RSens[SensFixed];
        s = TRSens{};
        s.Use = 1;
        s.Tlac = 0;
        s.Start = {10, 20, -5, 0};
        s.UseAxis = {1, 1, 1, 0};
        s.Vsens = 10;
        s.MeaCnt = 1;
        InstallSequenceServices({.measureToolLength = ToolLengthMeasurement});
        link.sim.Edit([](sim::UnitSim& u) { u.Main().moves.stopMs = 0; });
        ResetIp1();
    }
    void TearDown() override {
        InstallSequenceServices({});
        ManualToolChangeTest::TearDown();
    }
};

// In a job whose reference tool was measured, the next tool's measurement
// moves the work Z by the difference of the two trigger heights.
TEST_F(MeasuringToolChangeTest, TheJobsReferenceGivesTheWorkZ) {
    sim::PlaceIp1ZSensor(link.sim, '0', {10001, 12001}, 15);
    ResetLengthMeasurement(Glob.RefBodGlob.Z);  // the job starts
    op.Then(IntrMeasureFixed, {}, IntrDialogName).Then(IntrContinue, {}, IntrDialogName);
    ASSERT_TRUE(ManualToolChange(3));
    EXPECT_TRUE(ToolChangeRun.MtcRefDone);
    EXPECT_DOUBLE_EQ(static_cast<double>(Glob.RefBodGlob.Z), -20);

    op.Then(IntrMeasureFixed, {}, IntrDialogName).Then(IntrContinue, {}, IntrDialogName);
    EXPECT_TRUE(ManualToolChange(2));
    // 2 mm deeper than the reference: the tool is 2 mm shorter.
    EXPECT_NEAR(static_cast<double>(Glob.RefBodGlob.Z), -22, 1e-9);
    EXPECT_EQ(tolvex::SpindleTool.AktTool, 2);
    EXPECT_TRUE(op.Done());
}

// A job whose first change set the work Z by hand never measured its
// reference: a later measurement (and one outside any job) leaves the work
// Z alone, says so, and Continue waits for the operator's Z.
TEST_F(MeasuringToolChangeTest, NoReferenceOfThisJobLeavesTheWorkZ) {
    sim::PlaceIp1ZSensor(link.sim, '0', {12001}, 15);
    ToolChangeRun.MtcRefZ = -3;  // left from another job
    ResetLengthMeasurement(Glob.RefBodGlob.Z);
    op.Then(IntrNewGlobZ, {}, IntrDialogName).Then(MrClosed, {}, "TRefBodDialog").Then(IntrContinue, {}, IntrDialogName);
    ASSERT_TRUE(ManualToolChange(3));
    EXPECT_FALSE(ToolChangeRun.MtcRefDone);

    for (bool inJob : {true, false}) {
        SCOPED_TRACE(inJob ? "later change of the job" : "outside a job");
        if (!inJob) ToolChangeRun.MtcTakeRef = ToolChangeRun.MtcRefDone = 0;
        Log.SysRing().Clear();
        op.Then(IntrMeasureFixed, {}, IntrDialogName).Then(MrOk, {}, MsgDialogName).Then(IntrStop, {}, IntrDialogName);
        EXPECT_FALSE(ManualToolChange(2));
        EXPECT_DOUBLE_EQ(static_cast<double>(Glob.RefBodGlob.Z), -20);
        EXPECT_TRUE(Logged("Err:Mtc reference Z not measured in this job (-12.0000)"));
        EXPECT_FALSE(IntrDialogView.contEnabled);
        EXPECT_EQ(tolvex::SpindleTool.AktTool, 3);
        EXPECT_EQ(SimPosition().Z, 0);  // the head back up
        EXPECT_TRUE(AxesStand());
        EXPECT_TRUE(op.Done());
    }
}

// With the English language file the operator reads the refusal in English.
TEST_F(MeasuringToolChangeTest, NoReferenceIsToldInTheLanguageFile) {
    sim::PlaceIp1ZSensor(link.sim, '0', {12001}, 15);
    ResetLengthMeasurement(Glob.RefBodGlob.Z);
    op.Then(IntrNewGlobZ, {}, IntrDialogName).Then(MrClosed, {}, "TRefBodDialog").Then(IntrContinue, {}, IntrDialogName);
    ASSERT_TRUE(ManualToolChange(3));
    ShippedEnglish english;
    ASSERT_TRUE(english.loaded);
    op.Then(IntrMeasureFixed, {}, IntrDialogName).Then(MrOk, {}, MsgDialogName).Then(IntrStop, {}, IntrDialogName);
    EXPECT_FALSE(ManualToolChange(2));
    EXPECT_EQ(op.TextsOf(MsgDialogName),
              std::vector<std::string>{"The reference tool was not measured in this job. The global Z is unchanged.\r\n"
                                       "Set the new global Z position."});
    EXPECT_TRUE(op.Done());
}

}  // namespace
}  // namespace tolvex::test
