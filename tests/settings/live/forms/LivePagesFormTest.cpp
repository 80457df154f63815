#include "gui/settings/LivePagesForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "gui/kit/QtOperator.h"
#include "gui/kit/PictureButton.h"
#include "base/runstate/ConfigDialogState.h"
#include "config/records/AioUnits.h"
#include "dialogs/MessageBox.h"
#include "machine/moves/SystemOutputs.h"
#include "machine/io/LubricationCycle.h"
#include "support/FormTest.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "settings/ConfigDialogFrame.h"
#include "gui/settings/YarvilConfigDialog.h"
#include "settings/analog/AnaInSetup.h"
#include "settings/live/LiveDisplay.h"

namespace tolvex {
namespace {

class LivePagesForm : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.File("Logs"));
        dialog.FormShow();
    }
    QCheckBox* Check(const char* name) { return qobject_cast<QCheckBox*>(dialog.Control(name)); }
    uint32_t Lamp(const char* name) { return dialog.findChild<TLampShape*>(name)->Colour(); }

    test::FormTestState state;
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope{op};
    TYarvilConfigDialog dialog;
};

// A general output that no unit carries (no DIO unit here): its test switch
// switches nothing, shows no check mark and its lamp shows the output absent,
// before and after the closing. (A carried output on the simulated units:
// TestSwitchesTest, LiveDisplayTest.)
TEST_F(LivePagesForm, AnAbsentTestOutputStaysOffAndShowsAbsent) {
    // The digital-I/O page is one the settings lock guards.
    ConfigDialogState.SettingsLocked = 0;
    dialog.FormShow();
    QCheckBox* out5 = Check("ChBoxIoDIOOutTest5");
    ASSERT_NE(out5, nullptr);
    ASSERT_TRUE(out5->isEnabled());
    out5->click();
    EXPECT_FALSE(out5->isChecked());
    EXPECT_EQ(DioOutputs.OutState[20], 0);
    EXPECT_EQ(Lamp("ShledDIOOut5"), LampSilver);
    dialog.LabCancelClick();
    EXPECT_EQ(DioOutputs.OutState[20], 0);
    EXPECT_FALSE(out5->isChecked());
    EXPECT_EQ(Lamp("ShledDIOOut5"), LampSilver);
}

// The auxiliary spindles' switches stay disabled; the tick of the digital
// I/O test page shows the outputs (here absent: no unit carries them, even
// when their state says on).
TEST_F(LivePagesForm, AuxiliarySpindlesAndTheTick) {
    EXPECT_FALSE(Check("ChBoxVreteno2")->isEnabled());
    EXPECT_FALSE(Check("ChBoxVreteno3")->isEnabled());
    // Not even when the sub-page of a unit that is there enables the rest.
    Glob.Frekv2Adr = '2';
    dialog.FormShow();
    dialog.show();
    qobject_cast<QLineEdit*>(dialog.Control("EditVerFrekv2"))->setText("YKC Frekv v1");
    dialog.PageControl->setCurrentWidget(dialog.findChild<QWidget*>("TabSheetSpindle"));
    auto* spindles = dialog.findChild<QTabWidget*>("pageControlSpindle");
    spindles->setCurrentWidget(dialog.findChild<QWidget*>("TabSheetSpinAux2"));
    spindles->setCurrentWidget(dialog.findChild<QWidget*>("TabSheetSpinAux1"));
    EXPECT_TRUE(dialog.Control("EditMinOtacky2")->isEnabled());
    EXPECT_FALSE(Check("ChBoxVreteno2")->isEnabled());
    EXPECT_FALSE(dialog.Control("EditTestOtacky2")->isEnabled());
    dialog.hide();
    dialog.PageControl->setCurrentIndex(LiveDio);
    auto* dio = dialog.findChild<QTabWidget*>("PageControlDIO");
    dio->setCurrentWidget(dialog.findChild<QWidget*>("TabDIOTest"));
    DioOutputs.OutState[16] = 1;
    dialog.TimTimer();
    EXPECT_EQ(Lamp("ShledDIOOut1"), LampSilver);
    DioOutputs.OutState[16] = 0;
}

// The machine core's displays reach the dialog: the pictures, the position
// line and the lubrication timers.
TEST_F(LivePagesForm, ShowsTheCoresTargets) {
    QtOperator& gui = GuiOperator();
    gui.Show("ImgIndepZUp", "1");
    gui.Show("ImgIndepZOk", "");
    EXPECT_FALSE(dialog.findChild<QLabel*>("ImgIndepZUp")->isHidden());
    EXPECT_TRUE(dialog.findChild<QLabel*>("ImgIndepZOk")->isHidden());
    gui.Show(Display::IndepZPosition, "1.500 mm");
    EXPECT_EQ(dialog.findChild<QLabel*>("LbIndepZPos")->text(), "1.500 mm");
    gui.Show(Display::LubricationTimer, "600000");
    EXPECT_TRUE(dialog.DioLubMainTimer->isActive());
    EXPECT_EQ(dialog.DioLubMainTimer->interval(), 600000);
    gui.Show(Display::LubricationTimer, "0");
    EXPECT_FALSE(dialog.DioLubMainTimer->isActive());
}

// The analog page's set-up buttons open the set-up of their own input.
TEST_F(LivePagesForm, AnalogSetUpButtonsOpenTheirInput) {
    // A unit that answered the poll.
    Glob.AIo2Adr = '2';
    dialog.FormShow();
    qobject_cast<QLineEdit*>(dialog.Control("EditVerAIO2"))->setText("YKC Ana27 v1");
    dialog.TabAIO1Show();
    op.Then(2, {}, AnaInCfgDialogName);  // Cancel
    auto* button = dialog.findChild<TPictureButton*>("LabCfgAIO2In3");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    button->Click();
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].dialog, AnaInCfgDialogName);
    EXPECT_EQ(AnaInCfg.AioCfgUnit, 2);
    EXPECT_EQ(AnaInCfg.AioCfgInput, 3);
}

// What the operator typed on the other pages before he opened an input's
// set-up is still there when it closes, for the dialog's OK to take, while
// the analog page shows the input's name as the set-up left it.
TEST_F(LivePagesForm, AnAnalogSetUpKeepsTheOtherPagesEntries) {
    const struct {
        int result;
        const char* nameAfter;
    } cases[] = {{AnaInCfgConfirmed, "Tlak oleje"}, {2, "AIO2 AnaIn3"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.result);
        AioUnits[2][3].Name = "AIO2 AnaIn3";
        Glob.AIo2Adr = '2';
        dialog.FormShow();
        qobject_cast<QLineEdit*>(dialog.Control("EditVerAIO2"))->setText("YKC Ana27 v1");
        dialog.TabAIO1Show();
        auto* zoom = qobject_cast<QLineEdit*>(dialog.Control("EditZoomRatio"));
        ASSERT_NE(zoom, nullptr);
        zoom->setText("3.5");
        // The set-up's OK puts its working copy back over the stored unit.
        op.onAsk = [&k](const Question&) { AioUnits[2][3].Name = k.nameAfter; };
        op.Then(k.result, {}, AnaInCfgDialogName);
        dialog.findChild<TPictureButton*>("LabCfgAIO2In3")->Click();
        op.onAsk = nullptr;
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(zoom->text().toStdString(), "3.5");
        EXPECT_EQ(dialog.findChild<QLabel*>("LabNameAIO2In3")->text().toStdString(), k.nameAfter);
    }
}

}  // namespace
}  // namespace tolvex
