#include "app/LanguageLoad.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/MsgTable.h"
#include "dialogs/MessageBox.h"
#include "platform/FileOps.h"
#include "lang/CzechLanguage.h"
#include "lang/HelpTexts.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

using Lines = std::vector<std::string>;

class LanguageLoad : public testing::Test {
protected:
    void TearDown() override {
        ResetTextTables();
        ClearHelpTexts();
    }
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

// Without the language file the help texts of Language/ are not taken: the
// memos keep what HelpFile/ gave them.
TEST_F(LanguageLoad, WithoutTheFileTheHelpTextsStay) {
    SetHelpText("MemoHelpView", {"from HelpFile/"});
    dir.Write("Language/HelpView.txt", "translated\n");
    LoadLanguage();
    EXPECT_EQ(HelpText("MemoHelpView"), Lines{"from HelpFile/"});
    EXPECT_TRUE(op.questions.empty());
}

TEST_F(LanguageLoad, AnEmptyFileStillBringsTheHelpTexts) {
    dir.Write("Language/LangTolvMill.ini", "");
    dir.Write("Language/HelpView.txt", "translated\n");
    LoadLanguage();
    EXPECT_EQ(HelpText("MemoHelpView"), Lines{"translated"});
    EXPECT_TRUE(op.questions.empty());
}

// Each failure is told as an error with OK, and the start-up goes on: an
// unreadable language file still lets the help texts load.
TEST_F(LanguageLoad, FailuresAreShownAndLoadingGoesOn) {
    std::filesystem::create_directories(dir.File("Language/LangTolvMill.ini"));
    dir.Write("Language/HelpView.txt", "translated\n");
    op.Then(MrOk, {}, MsgDialogName);
    LoadLanguage();
    ASSERT_EQ(op.questions.size(), 1u);
    // The file and the system's cause, as the log has it.
    EXPECT_EQ(op.questions[0].text,
              Msg(342) + " " + dir.File("Language/LangTolvMill.ini") + " (" + SystemErrorText(EISDIR) + ")");
    EXPECT_EQ(op.questions[0].kind, MkError);
    EXPECT_EQ(op.questions[0].buttons, MbOk);
    EXPECT_EQ(HelpText("MemoHelpView"), Lines{"translated"});

    std::filesystem::remove_all(dir.File("Language/LangTolvMill.ini"));
    dir.Write("Language/LangTolvMill.ini", "[Messages]\r\nMsg18=x\r\n");
    std::filesystem::create_directories(dir.File("Language/HelpOsaA.txt"));
    op.Then(MrOk, {}, MsgDialogName);
    LoadLanguage();
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[1].text, Msg(343));
    EXPECT_EQ(Msg(18), "x");
}

}  // namespace
}  // namespace tolvex
