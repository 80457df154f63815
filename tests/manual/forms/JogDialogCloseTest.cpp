// Closing the jog panel while one of its moves runs, against the simulated
// units: the key or button release that would end a continuous move goes
// with the closed window, so the close itself must stop the axes.
#include "PanelCloseTest.h"

#include <string>
#include <vector>

#include "base/AppState.h"
#include "gui/manual/JogDialog.h"
#include "manual/JogPanel.h"

namespace tolvex {
namespace {

class JogDialogCloseTest : public test::PanelCloseTest {};

// At 20 mm/s, with the coolant on for the close to switch off. (Esc closes
// nothing while a move runs, and its release halts a continuous move.)
TEST_P(JogDialogCloseTest, ClosingThePanelStopsItsMove) {
    RefDlg.RefDlgFeed = 20;
    RefDlg.feedSlider = 400;
    StartAt({1000, 2000, -200, 0});
    TJogDialog form;
    CloseDuringMove(
        form, [&] { QTest::mouseClick(form.SbtnChlaz, Qt::LeftButton); },
        [] {
            UiMode = UiJog;
            AskJogDialog();
        });
    // The close switched the coolant off only after the move's sequence
    // was closed: nothing of the close went out while the axis ran.
    const std::vector<std::string> ran = RanOf({"0MD", "0O0,"});
    ASSERT_GE(ran.size(), 2u);
    EXPECT_EQ(ran[ran.size() - 2], "0MD");
    ASSERT_EQ(ran.back().rfind("0O0,", 0), 0u) << ran.back();
    EXPECT_NE(std::stoi(ran.back().substr(4), nullptr, 16) & 0x04, 0) << "the coolant is still on: " << ran.back();
    // The close sequence ran once, after the move.
    EXPECT_EQ(TimesLogged("Usr:JogDg close"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, JogDialogCloseTest, ::testing::ValuesIn(test::kPanelCloseCases),
                         [](const ::testing::TestParamInfo<test::CloseCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tolvex
