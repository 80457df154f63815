#include "config/StyleStep.h"

#include <gtest/gtest.h>

#include "dialogs/MessageBox.h"
#include "base/Operator.h"
#include "base/MsgTable.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

// A program folder with the style "Modra" and, one level above the styles,
// a file that a name reaching out of "Img/" would find.
class StyleStep : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Glob;
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(20);
        dir.Write("Img/Modra.ysf", "");
        dir.Write("Img/.ysf", "");
        dir.Write("Modra.ysf", "");
    }
    void TearDown() override { Glob = saved_; }

    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope{op};

private:
    TGlob saved_;
};

TEST_F(StyleStep, APlainNameIsFoundWhateverItsCase) {
    const char* names[] = {"Modra", "mODRA"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Glob.GuiStyle = name;
        EXPECT_TRUE(LoadStyleStep());
        EXPECT_EQ(Glob.GuiStyle, "Modra");
    }
    EXPECT_TRUE(op.questions.empty());
}

// Only letters, digits, "-", "_" and "." make a style name: anything else
// could reach outside the styles' folder and is refused like a missing file.
TEST_F(StyleStep, ANameThatIsNoPlainFileNameIsRefused) {
    const char* names[] = {"../Modra", "Mo dra", "Img/Modra", "", "Modrá", "Zelena"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Glob.GuiStyle = name;
        op.Then(1);
        EXPECT_FALSE(LoadStyleStep());
        EXPECT_EQ(Glob.GuiStyle, name);
        const std::string file = std::string(name) + ".ysf";
        EXPECT_TRUE(test::Logged("Err:Visual style load FAILED, file:" + file + "not found"));
        ASSERT_FALSE(op.questions.empty());
        EXPECT_EQ(op.questions.back().text, Msg(373) + file);
        EXPECT_EQ(op.questions.back().kind, MkError);
    }
    EXPECT_TRUE(op.Done());
}

}  // namespace
}  // namespace tolvex
