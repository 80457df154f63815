#include "gui/kit/ToolkitLanguage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <vector>

#include "app/LanguageLoad.h"
#include "base/Operator.h"
#include "gui/kit/FormTexts.h"
#include "gui/kit/QtOperator.h"
#include "gui/mainwindow/JobFileDialog.h"
#include "lang/CzechLanguage.h"
#include "lang/HelpTexts.h"
#include "mainwindow/jobfiles/JobFileDialogs.h"
#include "support/FormTest.h"
#include "support/LogLines.h"
#include "support/ShippedData.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

// Qt's own file dialog, opened as the program opens it, speaks the language
// of the program's texts: Czech without a language file, English with the
// shipped English one.
struct Case {
    const char* name;
    bool englishFile;
    std::vector<std::string> buttons;  // the dialog's buttons, without their "&"
};
const Case kCases[] = {
    {"BuiltInCzech", false, {"Otevřít", "Zrušit"}},
    {"EnglishFile", true, {"Open", "Cancel"}},
};

class ToolkitLanguageTest : public testing::TestWithParam<Case> {
protected:
    void TearDown() override {
        InstallToolkitLanguage("");
        ResetTextTables();
        ClearHelpTexts();
    }
    test::FormTestState state;
    test::TempProgDir dir;
};

// The buttons of the modal file dialog, read while it stands open.
std::vector<std::string> FileDialogButtons(const std::string& folder) {
    std::vector<std::string> buttons;
    QTimer::singleShot(0, [&buttons] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
            for (QAbstractButton* b : box->buttons()) buttons.push_back(b->text().remove('&').toStdString());
        dialog->reject();
    });
    Question q{OpenDialogName, "Otevřít"};
    q.items = {folder, "G-code (*.nc)|*.nc", "1"};
    Op().Ask(q);
    return buttons;
}

TEST_P(ToolkitLanguageTest, FileDialogButtonsFollowTheLanguageFile) {
    const Case& c = GetParam();
    if (c.englishFile) dir.Write("Language/LangTolvMill.ini", test::ShippedFile("languages/en/LangTolvMill.ini"));
    OperatorScope scope(GuiOperator());
    RegisterFormTexts();
    RegisterJobFileDialogs();
    LoadLanguage();
    EXPECT_EQ(ToolkitLanguage(), c.englishFile ? "en" : "cs");
    EXPECT_EQ(FileDialogButtons(dir.Path()), c.buttons);
}

INSTANTIATE_TEST_SUITE_P(Languages, ToolkitLanguageTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without the distribution's translations Qt keeps its English, and the log
// says which file is missing.
TEST(ToolkitLanguage, AnUnknownLanguageIsLoggedAndLeavesQtsEnglish) {
    test::FormTestState state;
    EXPECT_FALSE(InstallToolkitLanguage("xx"));
    EXPECT_EQ(ToolkitLanguage(), "");
    EXPECT_TRUE(test::LoggedWith("Err:Qt translation qtbase_xx not found in"));
    EXPECT_FALSE(InstallToolkitLanguage("../cs"));
}

}  // namespace
}  // namespace tolvex
