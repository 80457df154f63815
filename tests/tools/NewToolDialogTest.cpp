#include "tools/NewToolDialogLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

using Texts = std::vector<std::string>;

class NewToolDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log.SetSysLogSize(100);
        Glob.MaxToolPos = 4;
        Glob.RVymenaNastroje.AutomatickaVymena = 1;
        Glob.RVymenaNastroje.AllowManTools = 1;
        f.positions = {"2", "4"};
        f.positionIndex = 1;
    }
    NewToolForm f;
};

// A magazine of 64 places leaves no number for manual tools: the manual
// placement is off and so is the setting.
TEST_F(NewToolDialogTest, FullSizeMagazineAllowsNoManualTools) {
    Glob.MaxToolPos = 64;
    NewToolFormShow(f);
    EXPECT_FALSE(Glob.RVymenaNastroje.AllowManTools);
    EXPECT_FALSE(f.manualEnabled);
    EXPECT_EQ(f.placement, ToolPlacement::Magazine);
    EXPECT_TRUE(NewToolOkEnabled(f));
}

// No free place: the manual placement is chosen at once and OK enabled.
TEST_F(NewToolDialogTest, NoFreePlaceChoosesManual) {
    for (int p = 1; p <= 4; ++p) Glob.RVymenaNastroje.ToolsInMag[static_cast<size_t>(p)] = p;
    NewToolFormShow(f);
    EXPECT_EQ(f.placement, ToolPlacement::Manual);
    EXPECT_FALSE(f.magazineEnabled);
    EXPECT_TRUE(NewToolOkEnabled(f));
}

// Manual and back: the position list and its selection come back.
TEST_F(NewToolDialogTest, SwitchingBackRestoresThePositionList) {
    NewToolFormShow(f);
    EXPECT_EQ(f.placement, ToolPlacement::None);
    EXPECT_FALSE(NewToolOkEnabled(f));
    NewToolPlace(f, ToolPlacement::Manual);
    EXPECT_EQ(f.positions, Texts{"není"});
    EXPECT_FALSE(f.listEnabled);
    NewToolPlace(f, ToolPlacement::Magazine);
    EXPECT_EQ(f.positions, (Texts{"2", "4"}));
    EXPECT_EQ(f.positionIndex, 1);
    EXPECT_TRUE(test::Logged("Usr:Tool manual"));
    EXPECT_TRUE(test::Logged("Usr:Tool auto"));
}

// An empty or negative life disables OK and paints its unit label.
TEST_F(NewToolDialogTest, BadLifeDisablesOk) {
    NewToolFormShow(f);
    NewToolPlace(f, ToolPlacement::Magazine);
    for (const char* life : {"", "-1", "x"}) {
        SCOPED_TRACE(life);
        f.maxLive = life;
        NewToolLifeKeyUp(f);
        EXPECT_TRUE(f.lifeBad);
        EXPECT_FALSE(NewToolOkEnabled(f));
    }
    f.maxLive = "12,5";
    NewToolLifeKeyUp(f);
    EXPECT_FALSE(f.lifeBad);
    EXPECT_TRUE(NewToolOkEnabled(f));
}

// A wired probe may go among the manual tools only.
TEST_F(NewToolDialogTest, WiredProbeGoesAmongManualTools) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(MrOk, {}, MsgDialogName);
    Glob.ProbeUse = 1;
    NewToolFormShow(f);
    NewToolPlace(f, ToolPlacement::Magazine);
    f.refTool = true;
    NewToolRefToolClick(f);
    ASSERT_TRUE(f.probeEnabled);
    f.isProbe = true;
    NewToolProbeClick(f);
    EXPECT_EQ(op.TextsOf(MsgDialogName), Texts{Msg(262) + "\r\n" + Msg(263)});
    EXPECT_EQ(f.placement, ToolPlacement::Manual);
    EXPECT_FALSE(f.magazineEnabled);
}

// The answer's fields travel through the seam unchanged.
TEST_F(NewToolDialogTest, AnswerRoundTrip) {
    NewToolFormShow(f);
    NewToolPlace(f, ToolPlacement::Magazine);
    f.maxLive = "3";
    f.note = "vrták";
    f.refTool = true;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(Answer{NewToolOkResult, {}, NewToolAnswerItems(f)}, NewToolDialogName);
    NewToolForm asked;
    asked.positions = {"2", "4"};
    ASSERT_TRUE(AskNewTool(asked));
    EXPECT_EQ(asked.positions, Texts{"4"});
    EXPECT_EQ(asked.placement, ToolPlacement::Magazine);
    EXPECT_EQ(asked.maxLive, "3");
    EXPECT_EQ(asked.note, "vrták");
    EXPECT_TRUE(asked.refTool);
    op.Then(MrClosed, {}, NewToolDialogName);
    EXPECT_FALSE(AskNewTool(asked));
}

}  // namespace
}  // namespace tolvex
