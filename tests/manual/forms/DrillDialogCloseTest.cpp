// Closing the drilling panel while one of its jog moves runs, against the
// simulated units: the release that would end a continuous move goes with
// the closed window, so the close itself must stop the axis.
#include "PanelCloseTest.h"

#include "base/AppState.h"
#include "gui/manual/DrillDialog.h"
#include "manual/DrillPanel.h"

namespace tolvex {
namespace {

class DrillDialogCloseTest : public test::PanelCloseTest {
protected:
    void SetUp() override {
        PanelCloseTest::SetUp();
        DrillPanel = TDrillPanel{};
        DrillView = TDrillView{};
    }
    void TearDown() override {
        DrillPanel = TDrillPanel{};
        DrillView = TDrillView{};
        PanelCloseTest::TearDown();
    }
};

// The close box is the one way out during a move (Esc closes nothing while
// a move runs).
TEST_P(DrillDialogCloseTest, ClosingThePanelStopsItsMove) {
    RefDlg.feedSlider = 400;
    StartAt({1000, 2000, -200, 0});
    TDrillDialog form;
    CloseDuringMove(form, {}, [] {
        UiMode = UiRefPointDialog;
        AskDrillDialog();
    });
    // The close ran once, after the move, and handed the reference-point
    // dialog its mode back.
    EXPECT_EQ(UiMode, UiRefPointDialog);
    EXPECT_EQ(TimesLogged("Sys:DrillDg Close"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrillDialogCloseTest, ::testing::ValuesIn(test::kPanelCloseCases),
                         [](const ::testing::TestParamInfo<test::CloseCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tolvex
