#include "gui/settings/LivePagesForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <QProgressBar>
#include <QTableWidget>
#include <filesystem>
#include <set>

#include "gui/kit/QtOperator.h"
#include "gui/kit/PictureButton.h"
#include "base/runstate/ConfigDialogState.h"
#include "config/records/AioUnits.h"
#include "dialogs/MessageBox.h"
#include "machine/Positions.h"
#include "machine/moves/SystemOutputs.h"
#include "machine/io/LubricationCycle.h"
#include "support/FormTest.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "settings/dialog/ConfigDialogFrame.h"
#include "gui/settings/YarvilConfigDialog.h"
#include "settings/analog/AnaInSetup.h"
#include "settings/live/LiveDisplay.h"
#include "settings/live/TestSwitches.h"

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

// A tick on the independent-Z page shows the scatter beside the position
// (which reaches its label through the display target, above).
TEST_F(LivePagesForm, TheIndependentZPageShowsPositionAndScatter) {
    const long double saved = IndepZScatterMm;
    IndepZScatterMm = 0.25L;
    dialog.PageControl->setCurrentIndex(LiveIndepZ);
    dialog.TimTimer();
    IndepZScatterMm = saved;
    EXPECT_EQ(dialog.findChild<QLabel*>("LbIndepZScatter")->text(), "   0.250 mm");
}

// Every place the live display paints is a control of the dialog, of the
// kind the paint needs, and no two places share one.
TEST_F(LivePagesForm, EveryLivePaintHasItsOwnControl) {
    std::vector<TLivePaint> paints;
    const auto add = [&paints](LiveSpot spot, int unit, int input) {
        TLivePaint p;
        p.spot = spot;
        p.unit = unit;
        p.input = input;
        paints.push_back(p);
    };
    for (int unit = 0; unit < 3; ++unit) {
        add(LiveSpot::InputGrid, unit, 0);
        add(LiveSpot::DioInputGrid, unit + 1, 0);
        for (int i = 0; i < 16; ++i) add(LiveSpot::InputLamp, unit, i), add(LiveSpot::DioInputLamp, unit + 1, i);
        for (int i = 0; i < 8; ++i)
            for (LiveSpot spot : {LiveSpot::AioBar, LiveSpot::AioVolts, LiveSpot::AioValue}) add(spot, unit + 1, i);
    }
    add(LiveSpot::IndepZInputGrid, 0, 0);
    for (int i = 0; i < 5; ++i) add(LiveSpot::IndepZLamp, 0, i);
    add(LiveSpot::IndepZScatter, 0, 0);
    for (size_t i = 0; i < TestSwitches().size(); ++i) add(LiveSpot::TestLamp, TestSwitches()[i].unit, static_cast<int>(i));
    std::set<std::string> names;
    for (const TLivePaint& p : paints) {
        const std::string name = LiveControlName(p);
        SCOPED_TRACE(name);
        EXPECT_TRUE(names.insert(name).second);
        const QWidget* w = dialog.findChild<QWidget*>(QString::fromStdString(name));
        ASSERT_NE(w, nullptr);
        switch (p.spot) {
            case LiveSpot::InputGrid:
            case LiveSpot::DioInputGrid:
            case LiveSpot::IndepZInputGrid: EXPECT_NE(qobject_cast<const QTableWidget*>(w), nullptr); break;
            case LiveSpot::AioBar: EXPECT_NE(qobject_cast<const QProgressBar*>(w), nullptr); break;
            case LiveSpot::AioVolts:
            case LiveSpot::AioValue:
            case LiveSpot::IndepZScatter: EXPECT_NE(qobject_cast<const QLabel*>(w), nullptr); break;
            default: EXPECT_NE(dynamic_cast<const TLampShape*>(w), nullptr); break;
        }
    }
    // The lamps stand beside their own rows: Ip2's input 3, DIO2's input 15,
    // the independent Z's down row, the fifth DIO test output.
    EXPECT_EQ(LiveControlName({LiveSpot::InputLamp, 1, 3}), "ShIn3Ip2");
    EXPECT_EQ(LiveControlName({LiveSpot::DioInputLamp, 2, 15}), "ShIo2In15");
    EXPECT_EQ(LiveControlName({LiveSpot::IndepZLamp, 0, 4}), "ShLedIndepDn");
    const TTestSwitch* out5 = FindTestSwitch("ChBoxIoDIOOutTest5");
    ASSERT_NE(out5, nullptr);
    EXPECT_EQ(LiveControlName({LiveSpot::TestLamp, 0, static_cast<int>(out5 - TestSwitches().data())}), "ShledDIOOut5");
}

// The analog page's rows: a unit that answered enables its headings and the
// rows up to its highest input; the threshold shapes show its comparators.
TEST_F(LivePagesForm, AnalogRowsFollowTheUnit) {
    Glob.AIo2Adr = '2';
    dialog.FormShow();
    qobject_cast<QLineEdit*>(dialog.Control("EditVerAIO2"))->setText("YKC Ana27 v1");
    const int savedTop = AioTopInput[2];
    const uint8_t savedComparators = AioHasComparators[2];
    AioTopInput[2] = 3;
    AioHasComparators[2] = 1;
    dialog.TabAIO1Show();
    const auto enabled = [this](const char* name) { return dialog.findChild<QWidget*>(name)->isEnabled(); };
    EXPECT_TRUE(enabled("LabInNumAIO2"));
    EXPECT_TRUE(enabled("LabThStateAIO2"));
    EXPECT_TRUE(enabled("PrBarAIO2In3"));
    EXPECT_TRUE(enabled("LbValAIO2In3"));
    EXPECT_FALSE(enabled("PrBarAIO2In4"));
    EXPECT_FALSE(enabled("LabCfgAIO2In4"));
    EXPECT_FALSE(enabled("LabInNumAIO3"));
    EXPECT_EQ(Lamp("ShThStateAIO2In3"), LampLime);
    EXPECT_EQ(Lamp("ShThStateAIO2In4"), LampSilver);
    AioTopInput[2] = savedTop;
    AioHasComparators[2] = savedComparators;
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
