#include "gui/settings/ConfigDialogActions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <filesystem>
#include <set>

#include "base/runstate/ConfigDialogState.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "gui/kit/PictureButton.h"
#include "gui/settings/builder/ConfigPageBuilder.h"
#include "lang/HelpTexts.h"
#include "lang/NamedTexts.h"
#include "support/FormTest.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "gui/settings/YarvilConfigDialog.h"
#include "settings/actions/SubPageRules.h"

namespace tolvex {
namespace {

class ConfigDialogActionsForm : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("HelpFile/HelpMpg.txt", "Ruční kolečko");
        dialog = std::make_unique<TYarvilConfigDialog>();
        dialog->FormShow();
    }
    void TearDown() override { dialog.reset(); }

    template <class W>
    W* Find(const char* name) {
        return dialog->findChild<W*>(name);
    }
    // A click in the middle of a cell (row and column as the grid counts them).
    void ClickCell(QTableWidget* grid, int row, int col) {
        const QRect r = grid->visualRect(grid->model()->index(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }

    test::FormTestState state;
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope{op};
    std::unique_ptr<TYarvilConfigDialog> dialog;
};

// A click on an input row opens the line editor and the answer lands in the
// row; a click on the heading opens nothing.
TEST_F(ConfigDialogActionsForm, GridClicksOpenTheirEditors) {
    auto* grid = Find<QTableWidget>("StrGridVstupy");
    ASSERT_NE(grid, nullptr);
    ClickCell(grid, 0, 3);
    EXPECT_TRUE(op.questions.empty());
    op.Then(Answer{MrOk, "Kryt", {"1", "0", "0", "0", "0", "1"}}, SetTextDialogName);
    ClickCell(grid, 3, 0);
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(grid->item(3, 2)->text(), "Kryt");
    EXPECT_EQ(grid->item(3, 3)->text(), "1");
    EXPECT_EQ(grid->item(3, 6)->text(), "1");

    // The PLC variables have a heading bar of their own: its first row is p1.
    auto* plc = Find<QTableWidget>("StrGridPlcPar");
    ASSERT_NE(plc, nullptr);
    EXPECT_EQ(plc->horizontalHeaderItem(0)->text(), QString::fromUtf8("Proměnná"));
    op.Then(MrOk, "rychlost", SetTextDialogName);
    ClickCell(plc, 0, 2);
    EXPECT_EQ(op.questions.back().text, "p1 Poznámka ()");
    EXPECT_EQ(plc->item(0, 2)->text(), "rychlost");
}

// Showing a sub-page of an absent unit greys its controls; the not-used
// entry of the second interpolator is such a unit.
TEST_F(ConfigDialogActionsForm, SubPagesOfAnAbsentUnitAreGreyed) {
    // Unlocked, so that only the rule greys the page.
    ConfigDialogState.SettingsLocked = 0;
    Glob.Ip2Adr = 'N';
    dialog->FormShow();
    dialog->show();
    auto* inner = Find<QTabWidget>("PageControlMech");
    dialog->PageControl->setCurrentWidget(Find<QWidget>("TabSheetMechanika"));
    inner->setCurrentWidget(Find<QWidget>("TabSheetMechAux1"));
    EXPECT_FALSE(dialog->Control("EditAkcelerace2")->isEnabled());
    EXPECT_FALSE(dialog->Control("StrGridMech2")->isEnabled());
    EXPECT_FALSE(FindControl(dialog.get(), "CBoxreforigA2")->isEnabled());
    // A control's caption greys with it.
    auto* caption = Find<QLabel>("LabEditAkcelerace2");
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->isEnabled());
    inner->setCurrentWidget(Find<QWidget>("TabSheetMechMain"));
    EXPECT_EQ(Find<QLabel>("LabEditAkcelerace")->isEnabled(), dialog->Control("EditAkcelerace")->isEnabled())
        << "the main interpolator's, as its control";
    EXPECT_EQ(Find<QTableWidget>("StrGridMech2")->palette().color(QPalette::Text), QColor(0xC0, 0xC0, 0xC0));
    dialog->hide();
}

// What each sub-page's rule switches reaches the controls that show it: the
// main spindle leaves its dwells and test speed alone, an auxiliary one
// switches its own but never its test switch or speed; the axis origins, the
// jerk captions, the hand wheel's and the independent Z's settings.
TEST_F(ConfigDialogActionsForm, EachRuledPartReachesItsControls) {
    TConfigControls none;
    const auto controlsOf = [&none](const char* sheet) {
        TSubPageView view;
        EXPECT_TRUE(SubPageShow(sheet, none, view)) << sheet;
        std::set<std::string> names;
        for (const auto& [part, on] : view.enabled)
            for (const std::string& n : RuledControls(part)) EXPECT_TRUE(names.insert(n).second) << sheet << " " << n;
        return names;
    };
    // Every part reaches a control of the dialog, but for those this dialog
    // does not build (the spindles' groups, the test speeds' unit, the jerk
    // captions: the rule names them for when it does).
    const std::set<Ruled> unbuilt = {Ruled::SpindleBox, Ruled::SpindleRpmCaption, Ruled::JerkCaption};
    for (const std::string& sheet : SubPageSheets()) {
        TSubPageView view;
        SubPageShow(sheet, none, view);
        for (const auto& [part, on] : view.enabled) {
            bool reached = false;
            for (const std::string& n : RuledControls(part)) reached = reached || FindControl(dialog.get(), n);
            EXPECT_EQ(reached, !unbuilt.count(part.what)) << sheet << " " << static_cast<int>(part.what) << " " << part.unit;
        }
        for (const auto& [part, colour] : view.gridColours) {
            ASSERT_EQ(RuledControls(part).size(), 1u);
            EXPECT_NE(Find<QTableWidget>(RuledControls(part)[0].c_str()), nullptr) << sheet;
        }
    }

    const std::set<std::string> main = controlsOf("TabSheetSpinMain");
    EXPECT_TRUE(main.count("EditMinOtacky") && main.count("ChBoxVreteno") && main.count("GrBoxSpinTest"));
    EXPECT_FALSE(main.count("EditSpinStartDefDwell") || main.count("EditTestOtacky"));
    const std::set<std::string> aux = controlsOf("TabSheetSpinAux1");
    EXPECT_EQ(aux.size(), 23u);
    EXPECT_TRUE(aux.count("EditSpinStartDefDwell2") && aux.count("GrBoxSpinTest2"));
    EXPECT_FALSE(aux.count("ChBoxVreteno2") || aux.count("EditTestOtacky2"));
    EXPECT_TRUE(controlsOf("TabSheetMechAux1").count("CBoxreforigA2"));
    EXPECT_TRUE(controlsOf("TabSheetMechAux1").count("StrGridMech2"));
    EXPECT_TRUE(controlsOf("TabSheetMechMain").count("LabJerk3"));
    EXPECT_TRUE(controlsOf("TabSheetOutsAux2").count("ChBoxKrytNastroju3"));
    EXPECT_TRUE(controlsOf("TabSheetInMain").count("EditIntrAproachDist"));
    EXPECT_TRUE(controlsOf("TabSheetMpg").count("EditMpgMul"));
    const std::set<std::string> z = controlsOf("TabSheetNezavZbasic");
    EXPECT_TRUE(z.count("ChBoxIndepZCalAfterRef") && z.count("LbIndepZPos"));
    EXPECT_FALSE(z.count("StrGridIndepZVstupy")) << "the grid itself stays enabled";
    EXPECT_TRUE(controlsOf("TabDIO1").empty()) << "a DIO grid is only coloured";
}

// The hand wheel's sub-page follows its check box at once.
TEST_F(ConfigDialogActionsForm, TheHandWheelPageFollowsItsCheckBox) {
    // The page is one the settings lock guards.
    ConfigDialogState.SettingsLocked = 0;
    dialog->FormShow();
    auto* use = Find<QAbstractButton>("ChBoxUseMpg");
    ASSERT_NE(use, nullptr);
    ASSERT_TRUE(use->isEnabled());
    use->setChecked(true);
    use->click();
    EXPECT_FALSE(use->isChecked());
    EXPECT_FALSE(dialog->Control("EditMpgMul")->isEnabled());
    use->click();
    EXPECT_TRUE(dialog->Control("EditMpgMul")->isEnabled());
}

// The independent Z's page follows its check box: every setting of the
// axis the page builds (its regulation's kind, its park) and the captions
// beside them; the check box itself stays.
TEST_F(ConfigDialogActionsForm, TheIndependentZPageFollowsItsCheckBox) {
    ConfigDialogState.SettingsLocked = 0;
    dialog->FormShow();
    auto* use = Find<QAbstractButton>("ChBoxIndepZUse");
    ASSERT_NE(use, nullptr);
    use->setChecked(true);
    use->click();
    ASSERT_FALSE(use->isChecked());
    EXPECT_TRUE(use->isEnabled());
    const char* settings[] = {"CboxIndepZControl", "ChBoxIndepZPark", "EditIndepZLimity", "EditIndepZCutHeightEmul"};
    for (const char* name : settings) {
        EXPECT_FALSE(dialog->Control(name)->isEnabled()) << name;
        const QString caption = CaptionName(name);
        if (auto* label = dialog->findChild<QLabel*>(caption)) EXPECT_FALSE(label->isEnabled()) << name;
    }
    ASSERT_NE(Find<QLabel>("LabCboxIndepZControl"), nullptr);
    use->click();
    for (const char* name : settings) EXPECT_TRUE(dialog->Control(name)->isEnabled()) << name;
    EXPECT_TRUE(Find<QLabel>("LabCboxIndepZControl")->isEnabled());
}

TEST_F(ConfigDialogActionsForm, ChordCalculatorAndHelpMemo) {
    Find<QLineEdit>("EditR")->setText("100");
    Find<QLineEdit>("EditN")->setText("36");
    Find<TPictureButton>("BtnTest")->Click();
    EXPECT_EQ(Find<QLineEdit>("EditOS")->text(), "0.380530190825");
    auto* memo = Find<QPlainTextEdit>("MemoHelpMpg");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText(), QString::fromUtf8("Ruční kolečko"));
    EXPECT_FALSE(memo->isHidden());
    EXPECT_TRUE(Find<QPlainTextEdit>("MemoHelpOsaA")->isHidden()) << "no file, no text";
}

// The language's help file replaces the HelpFile/ text of its memo at the
// opening (the dialog is made before the language file is read); a memo the
// language has no file for keeps its own.
TEST_F(ConfigDialogActionsForm, TheLanguagesHelpFileReplacesTheMemoAtTheOpening) {
    dir.Write("Language/HelpOsaA.txt", "Rotary axis\nsecond line");
    ASSERT_TRUE(LoadLanguageHelpTexts(dir.Path()));
    dialog->FormShow();
    auto* memo = Find<QPlainTextEdit>("MemoHelpOsaA");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText(), "Rotary axis\nsecond line");
    EXPECT_FALSE(memo->isHidden());
    EXPECT_EQ(Find<QPlainTextEdit>("MemoHelpMpg")->toPlainText(), QString::fromUtf8("Ruční kolečko"));
    ClearHelpTexts();
}

// With the touch panel on a click into a number edit opens the keypad.
TEST_F(ConfigDialogActionsForm, TouchEntryOfANumberEdit) {
    Glob.TouchPanel = 1;
    auto* edit = Find<QLineEdit>("EditR");
    op.Then(MrOk, "2,5", SetDialogName);
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(edit->text(), "2.500");
    Glob.TouchPanel = 0;
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(op.questions.size(), 1u);
}

}  // namespace
}  // namespace tolvex
