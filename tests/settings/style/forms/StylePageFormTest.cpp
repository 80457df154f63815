/*
 * Runs the settings dialog's style page through its Qt widgets, checking how list clicks, Cancel,
 * OK, a display request and a copy reach the style files and the global style settings. The
 * fixture writes two style files into a temporary program directory, makes one of them the
 * configured style and then shows the dialog. A hook records each colour set sent to the forms, so
 * the tests can count previews as well as check their colours. Both the hook and the global
 * settings outlive a single test, so set-up assigns the settings afresh and tear-down clears the
 * hook.
 */
#include "gui/settings/style/StylePageForm.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <filesystem>

#include "gui/kit/QtOperator.h"
#include "config/StyleStep.h"
#include "dialogs/MessageBox.h"
#include "lang/StyleFile.h"
#include "support/FormTest.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "gui/settings/YarvilConfigDialog.h"
#include "base/Operator.h"

namespace tolvex {
namespace {

// The dialog opened on the configured style "Modra" (FormCol 1) beside
// "Zelena" (FormCol 2); the walk over the forms is recorded.
class StylePageForm : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.File("Img"));
        std::filesystem::create_directories(dir.File("Logs"));
        for (auto [name, colour] : {std::pair{"Modra", 1}, std::pair{"Zelena", 2}}) {
            TColourSet set{};
            SetCsValue(set, CsField::FormCol, colour);
            SetCsValue(set, CsField::PanelBordWidth, 3);
            ASSERT_TRUE(WriteStyleFile(dir.File(std::string("Img/") + name + ".ysf"), set));
        }
        Glob.GuiStyle = "Modra";
        ReadStyleFile(dir.File("Img/Modra.ysf"), Glob.ColourSet);
        // Installed before FormShow, so a walk caused by merely opening the dialog would be
        // counted too.
        StyleHooks().applyToAllForms = [this](const TColourSet& set) { walks.push_back(set); };
        dialog.FormShow();
    }
    // The hook holds this fixture's pointer, so it has to go before walks is destroyed.
    void TearDown() override { StyleHooks() = {}; }

    uint32_t Swatch(const char* name) { return page()->Control(name)->property("color").toUInt(); }
    TStylePageForm* page() { return dialog.StylePage; }

    test::FormTestState state;
    test::TempProgDir dir;
    // Declared before scope, which is built from it; members are destroyed in reverse, so scope
    // ends first.
    test::ScriptedOperator op;
    OperatorScope scope{op};
    TYarvilConfigDialog dialog;
    std::vector<TColourSet> walks;
};

TEST_F(StylePageForm, OpensOnTheConfiguredStyleWithEveryGroup) {
    ASSERT_EQ(page()->ListBoxStyles->count(), 2);
    EXPECT_EQ(page()->ListBoxStyles->currentItem()->text(), "Modra");
    EXPECT_EQ(Swatch("ShFormCol"), 1u);
    EXPECT_EQ(dialog.findChild<QWidget*>("TabStyleCfg")->findChildren<QGroupBox*>().size(), 17);
    EXPECT_EQ(page()->SbtnStyleSaveAs->Caption(), QString::fromUtf8("Kopírovat"));
}

// Choosing previews and shows the chosen style; Cancel gives the configured
// one back.
TEST_F(StylePageForm, ChoosingPreviewsAndCancelGivesTheConfiguredStyleBack) {
    page()->ListBoxStyles->setCurrentRow(1);
    page()->ListBoxStylesClick();
    EXPECT_EQ(Swatch("ShFormCol"), 2u);
    EXPECT_EQ(Glob.GuiStyle, "Zelena");
    // One walk since set-up: opening the dialog previewed nothing and the choice previewed once.
    ASSERT_EQ(walks.size(), 1u);

    dialog.LabCancelClick();
    EXPECT_EQ(Glob.GuiStyle, "Modra");
    ASSERT_EQ(walks.size(), 2u);
    EXPECT_EQ(CsValue(walks.back(), CsField::FormCol), 1);
}

// OK takes the page's width into the active set ("2,7" is 2).
TEST_F(StylePageForm, OkTakesThePage) {
    qobject_cast<QLineEdit*>(page()->Control("EditPanelBordWidth"))->setText("2,7");
    dialog.SbtnOk->Click();
    ASSERT_EQ(dialog.result(), MrYes);
    // The fixture stores width 3, so 2 shows both that the entry arrived and that 2,7 was cut;
    // rounding would also give 3.
    EXPECT_EQ(CsValue(Glob.ColourSet, CsField::PanelBordWidth), 2);
    EXPECT_EQ(Glob.GuiStyle, "Modra");
}

// The start-up's step shows the active set on the page.
TEST_F(StylePageForm, TheStartUpsStepShowsTheActiveSet) {
    // Modra's file still holds 1, so a swatch of 7 can only come from the active set.
    SetCsValue(Glob.ColourSet, CsField::FormCol, 7);
    GuiOperator().Show(Display::ColSetToEdit, {});
    EXPECT_EQ(Swatch("ShFormCol"), 7u);
}

// A style name typed without extension becomes a style of that name in
// Img/, whatever the dialog's file dialog was last used for.
TEST_F(StylePageForm, CopyUnderATypedNameMakesThatStyle) {
    bool typed = false;
    // A named std::function lets the lambda schedule itself again, every 10 ms, until the file
    // dialog and its child widgets can be found.
    std::function<void()> answer = [&] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* name = files ? files->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        auto* box = files ? files->findChild<QDialogButtonBox*>("buttonBox") : nullptr;
        if (!name || !box || !box->button(QDialogButtonBox::Save)) {
            QTimer::singleShot(10, answer);
            return;
        }
        name->setText("Kopie");
        typed = true;
        box->button(QDialogButtonBox::Save)->click();
    };
    // Queued before the click, because the modal file dialog holds up Click until it is answered
    // from within its own event loop.
    QTimer::singleShot(0, answer);
    page()->SbtnStyleSaveAs->Click();
    ASSERT_TRUE(typed);
    EXPECT_TRUE(std::filesystem::exists(dir.File("Img/Kopie.ysf")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("Img/Kopie")));
    // This name would result if a cfg suffix were added to the typed name before .ysf.
    EXPECT_FALSE(std::filesystem::exists(dir.File("Img/Kopie.cfg.ysf")));
    std::vector<std::string> listed;
    for (int i = 0; i < page()->ListBoxStyles->count(); ++i)
        listed.push_back(page()->ListBoxStyles->item(i)->text().toStdString());
    EXPECT_NE(std::find(listed.begin(), listed.end(), "Kopie"), listed.end());
}

}  // namespace
}  // namespace tolvex
