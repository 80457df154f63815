#include "mainwindow/common/MainTexts.h"

#include <gtest/gtest.h>

#include <string>

#include "lang/NamedTexts.h"

namespace tolvex {
namespace {

class MainTextsTest : public testing::Test {
protected:
    void SetUp() override { InitMainTexts(); }
    void TearDown() override {
        InitMainTexts();
        StrRefOk = savedRefOk_;
    }

private:
    std::string savedRefOk_ = StrRefOk;
};

// Keys come upper-cased from the reader; a text without a key of its own
// ("Excellon drill") and keys of other kinds or forms change nothing.
TEST_F(MainTextsTest, KeysOfTheMainWindowReplaceTheirTexts) {
    const auto before = MainTexts;
    ApplyMainTextLine("STRISOGCODEFILES", "ISO G-code");
    ApplyMainTextLine("YLPSTRFILE", "File: ");
    ApplyMainTextLine("STRCNTCHAR", "");
    ApplyMainTextLine("LABFEED", "Feed");
    ApplyMainTextLine("STRPHASEOK", "Done");
    ApplyMainTextLine("StrStart", "lower case never comes from the reader");

    EXPECT_EQ(MainTexts[0], "ISO G-code");
    EXPECT_EQ(MainTexts[61], "File: ");
    EXPECT_EQ(MainTexts[40], "");
    EXPECT_EQ(MainTexts[7], "Excellon drill");
    for (size_t i = 0; i < MainTexts.size(); ++i)
        if (i != 0 && i != 61 && i != 40) { EXPECT_EQ(MainTexts[i], before[i]) << i; }
}

// The homing states are shown by the machine core from its own copies, which
// follow the main window's.
TEST_F(MainTextsTest, HomingStatesReachTheMachineCore) {
    ApplyMainTextLine("STRREFOK", "Done!");
    EXPECT_EQ(MainTexts[31], "Done!");
    EXPECT_EQ(StrRefOk, "Done!");
}

TEST_F(MainTextsTest, NamedTextsKeepTheirFirst255Characters) {
    ApplyMainTextLine("STRSTOP", std::string(300, 'x'));
    EXPECT_EQ(MainTexts[28], std::string(255, 'x'));
}

}  // namespace
}  // namespace tolvex
