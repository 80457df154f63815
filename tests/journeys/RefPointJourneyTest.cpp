// The reference-point dialog opened from the settings panel's "MCS".
#include "Journey.h"
#include "OperatorSteps.h"
#include "machine/sequences/MotionSequences.h"
#include "ui/main/forms/MainForm.h"
#include "ui/main/forms/PanelSet.h"

namespace tolvex::test {
namespace {

class RefPointJourney : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        ASSERT_TRUE(StartToReady()) << Describe();
    }
    // In the dialog: the reference column, "Na polohu" to stand on its
    // point (the jog keys work there), the 10 mm step, one press of +X,
    // then the axes stand 10 mm further. The units standing is not enough:
    // the dialog takes a jog press or OK as an operator's only once it has
    // seen its move end (before, a press is dropped and OK halts the move).
    void JogXBy10mm() {
        answers->When("RefBodDialog", [](QWidget* dialog) { return ClickSoon(dialog, "SBtnRefBodAktive"); });
        answers->When("RefBodDialog", [](QWidget* dialog) { return ClickSoon(dialog, "SbtnNaPolohu"); });
        answers->When("RefBodDialog", [this](QWidget* dialog) {
            return AxesStand() && !MoveRunning && Control(dialog, "SbtnXplus") &&
                   Control(dialog, "SbtnXplus")->isEnabled() && ClickSoon(dialog, "SBtn10mm");
        });
        answers->When("RefBodDialog", [this](QWidget* dialog) {
            startX = UnitCounts()[0];
            return ClickSoon(dialog, "SbtnXplus");
        });
        answers->When("RefBodDialog", [this](QWidget*) {
            return AxesStand() && !MoveRunning && UnitCounts()[0] - startX == 10 * 80;
        });
    }
    void ExpectMenusAndReadyBack() {
        TMainForm& window = Window();
        for (const char* menu : {"Soubor", "Hladiny", "Nástroje", "Stroj"})
            EXPECT_TRUE(MenuEnabled(window, QString::fromUtf8(menu))) << menu;
        EXPECT_TRUE(WaitUntil([this] { return Ready(); }, 5000)) << Describe();
        EXPECT_TRUE(StateLineReadable(window));
    }

    int64_t startX = 0;
};

// Jog X by 10 mm, take that place as the reference point, OK: the panel
// shows the new point, the menus and Ready are back.
TEST_F(RefPointJourney, JogSetThePointOkAndTheWindowIsBack) {
    TMainForm& window = Window();
    const QString before = LabelText(window.PanelSet, "LbRefBodGlobX");
    JogXBy10mm();
    answers->Click("RefBodDialog", "SbtnOk");
    ASSERT_TRUE(Press(window.PanelSet, "SbtnChangeGlob"));
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven(); }));
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
    EXPECT_EQ(LabelText(window.PanelSet, "LbRefBodGlobX").trimmed().toDouble(), startX / 80.0 + 10) << Describe();
    ExpectMenusAndReadyBack();
}

// Cancel leaves the reference point as it was, and the window as before.
TEST_F(RefPointJourney, CancelLeavesEverythingAsBefore) {
    TMainForm& window = Window();
    const QString before = LabelText(window.PanelSet, "LbRefBodGlobX");
    JogXBy10mm();
    answers->Click("RefBodDialog", "SbtnCancel");
    ASSERT_TRUE(Press(window.PanelSet, "SbtnChangeGlob"));
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven(); }));
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
    EXPECT_EQ(LabelText(window.PanelSet, "LbRefBodGlobX"), before);
    ExpectMenusAndReadyBack();
}

}  // namespace
}  // namespace tolvex::test
