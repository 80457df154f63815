#include "machine/toolchange/ToolChange.h"

#include <gtest/gtest.h>

#include "ToolChangeLink.h"
#include "base/MsgTable.h"
#include "dialogs/MessageBox.h"
#include "machine/interrupt/InterruptDialog.h"
#include "machine/executor/ProgramState.h"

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
    EXPECT_EQ(Glob.AktTool, 3);
    EXPECT_EQ(Glob.LastTool, 1);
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
    EXPECT_EQ(Glob.AktTool, 1);
    EXPECT_TRUE(Halted);
    EXPECT_EQ(UnitOutputs(), 0xFF);  // the machine cover is off again
    EXPECT_TRUE(AxesStand());
}

// A job whose top would rise above machine zero with the new global Z is
// refused with ToolTooLong, back to the dialog.
TEST_F(ManualToolChangeTest, NewGlobalZAboveTheTravelReturnsToTheDialog) {
    Glob.ExtentsMcsMax = {0, 0, 25, 0};
    op.Then(IntrNewGlobZ, {}, IntrDialogName)
        .Then(MrClosed, {}, "TRefBodDialog")
        .Then(MrOk, {}, MsgDialogName)
        .Then(IntrStop, {}, IntrDialogName);

    EXPECT_FALSE(ManualToolChange(3));

    EXPECT_TRUE(Logged("Err:ToolTooLong"));
    EXPECT_EQ(op.TextsOf(MsgDialogName).front(), Msg(51) + "\r\n" + Msg(52) + "\r\n" + Msg(53));
    EXPECT_FALSE(op.questions.back().items.empty());
    EXPECT_EQ(Glob.AktTool, 1);
}

}  // namespace
}  // namespace tolvex::test
