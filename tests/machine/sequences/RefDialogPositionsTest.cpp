#include "machine/sequences/RefDialogPositions.h"

#include <gtest/gtest.h>

#include "base/AppState.h"
#include "job/geometry/Geometry4.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/Positions.h"
#include "machine/MachineLink.h"
#include "tools/SpindleTool.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;

class RefDialogPositionsTest : public test::MachineLinkTest {
protected:
    void SetUp() override {
        MachineLinkTest::SetUp();
        RefDialogView = TRefDialogView{};
        SpindleTool.ToolLengthCorr = 0;
        ActivePlane = 1;
    }
    void TearDown() override {
        RefDialogView = TRefDialogView{};
        SpindleTool.ToolLengthCorr = 0;
        MachineLinkTest::TearDown();
    }
};

// The labels of the dialog's mode get the position (Z less the tool's
// offset) with four decimals; the other set is left alone.
TEST_F(RefDialogPositionsTest, WritesTheLabelsOfItsMode) {
    UiMode = UiRefPointDialog;
    CurPosMm = {12.5L, -3.25L, -40, 90};
    SpindleTool.ToolLengthCorr = 10;
    RefDialogView.refMode = false;
    ShowPosInRefDialog();
    EXPECT_EQ(ShownOn("LbMerX"), Strings{"  12.5000"});
    EXPECT_EQ(ShownOn("LbMerZ"), Strings{" -50.0000"});
    EXPECT_TRUE(ShownOn("LbRefX").empty());
    EXPECT_TRUE(ShownOn("TRefBodDialog.JogKeysEnab").empty());
}

// Labels that no longer say where the machine is (not written while idle
// without continuous display) switch the jog keys off.
TEST_F(RefDialogPositionsTest, StaleLabelsDisableTheJogKeys) {
    UiMode = UiIdle;
    RefDialogView.refLabels = {"1.0000", "2.0000", "0.0000", "0.0000"};
    CurPosMm = {1, 2, 0, 0};
    ShowPosInRefDialog();
    EXPECT_TRUE(ShownOn("TRefBodDialog.JogKeysEnab").empty());
    CurPosMm = {1, 2.01L, 0, 0};
    ShowPosInRefDialog();
    EXPECT_EQ(ShownOn("TRefBodDialog.JogKeysEnab"), Strings{"0"});
    EXPECT_TRUE(ShownOn("LbRefX").empty());
}

}  // namespace
}  // namespace tolvex
