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
    EXPECT_EQ(MainTexts[40], " ") << "a blank built in stays";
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

// A language line loses its trailing blanks, but the YLP screen joins the
// file name, the folder and the height to its labels: a text built in with a
// closing blank keeps it when the file replaces it; other texts stand as given.
TEST_F(MainTextsTest, AReplacedTextThatEndsWithABlankKeepsIt) {
    const struct {
        const char* key;
        size_t index;
        const char* value;
        const char* kept;
    } cases[] = {{"YLPSTRFILE", 61, "File:", "File: "},
                 {"YLPSTRPOSITIONS", 63, "Positions:", "Positions: "},
                 {"YLPSTRDIR", 65, "Folder:", "Folder: "},
                 {"YLPSTRRAPIDHEIGHT", 70, "Rapid height:", "Rapid height: "},
                 {"STRREFBOD", 25, " Work zero", " Work zero"},
                 {"STRSTOP", 28, "Stop", "Stop"},
                 {"YLPSTRDEPTH", 72, "Depth", "Depth"}};
    for (const auto& c : cases) {
        ApplyMainTextLine(c.key, c.value);
        EXPECT_EQ(MainTexts[c.index], c.kept) << c.key;
    }
}

TEST_F(MainTextsTest, NamedTextsKeepTheirFirst255Characters) {
    ApplyMainTextLine("STRSTOP", std::string(300, 'x'));
    EXPECT_EQ(MainTexts[28], std::string(255, 'x'));
}

}  // namespace
}  // namespace tolvex
