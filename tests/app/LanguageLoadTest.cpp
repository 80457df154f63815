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

// An empty file is damaged: told with the file and the cause, a copy kept
// beside it, the file itself left for the operator (the program never
// writes it); the help texts still load.
TEST_F(LanguageLoad, AnEmptyFileIsToldAndStillBringsTheHelpTexts) {
    dir.Write("Language/LangTolvMill.ini", "");
    dir.Write("Language/HelpView.txt", "translated\n");
    op.Then(MrOk, {}, MsgDialogName);
    LoadLanguage();
    EXPECT_EQ(HelpText("MemoHelpView"), Lines{"translated"});
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, Msg(342) + " " + dir.File("Language/LangTolvMill.ini") +
                                         "\r\nPříčina: prázdný soubor\r\nPoškozený soubor uschován jako "
                                         "LangTolvMill.ini.damaged\r\nProgram pokračuje s výchozími hodnotami");
    EXPECT_TRUE(dir.Exists("Language/LangTolvMill.ini"));
    EXPECT_TRUE(dir.Exists("Language/LangTolvMill.ini.damaged"));
}

// Each failure is told as an error with OK, and the start-up goes on: an
// unreadable language file still lets the help texts load.
TEST_F(LanguageLoad, FailuresAreShownAndLoadingGoesOn) {
    std::filesystem::create_directories(dir.File("Language/LangTolvMill.ini"));
    dir.Write("Language/HelpView.txt", "translated\n");
    op.Then(MrOk, {}, MsgDialogName);
    LoadLanguage();
    ASSERT_EQ(op.questions.size(), 1u);
    // The file and the system's cause; what cannot be read goes aside whole.
    EXPECT_EQ(op.questions[0].text, Msg(342) + " " + dir.File("Language/LangTolvMill.ini") +
                                         "\r\nPříčina: je to složka, ne soubor" +
                                         "\r\nPoškozený soubor uschován jako LangTolvMill.ini.damaged"
                                         "\r\nProgram pokračuje s výchozími hodnotami");
    EXPECT_EQ(op.questions[0].kind, MkError);
    EXPECT_EQ(op.questions[0].buttons, MbOk);
    EXPECT_EQ(HelpText("MemoHelpView"), Lines{"translated"});

    std::filesystem::remove_all(dir.File("Language/LangTolvMill.ini"));
    std::filesystem::remove_all(dir.File("Language/LangTolvMill.ini.damaged"));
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
