#include "settings/TouchEdits.h"

#include <gtest/gtest.h>

#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "support/ScriptedOperator.h"
#include "settings/actions/EditTouchKinds.h"

namespace tolvex {
namespace {

class TouchEditsTest : public ::testing::Test {
protected:
    void SetUp() override { Glob.TouchPanel = 1; }
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

TEST_F(TouchEditsTest, EntriesWriteBackInTheirForm) {
    std::string number = "1.5";
    op.Then(MrOk, "12,5", SetDialogName);
    EXPECT_TRUE(TouchEditFloat(number));
    EXPECT_EQ(number, "12.500");
    EXPECT_EQ(op.questions.at(0).text, "1.5");  // the edit's text as caption

    std::string count = "3";
    op.Then(MrOk, "7.9", SetDialogName);
    EXPECT_TRUE(TouchEditInt(count));
    EXPECT_EQ(count, "7");

    std::string name = "EditName";
    op.Then(MrOk, "  Kruh  ", SetTextDialogName);
    EXPECT_TRUE(TouchEditText(name));
    EXPECT_EQ(name, "Kruh");
}

// Cancel, an unreadable number (with its error box) and no touch panel
// leave the edit as it was.
TEST_F(TouchEditsTest, NothingChangesWithoutAReadableEntry) {
    std::string text = "4.000";
    op.Then(MrCancel, "", SetDialogName);
    EXPECT_FALSE(TouchEditFloat(text));
    op.Then(MrOk, "abc", SetDialogName).Then(MrOk);
    EXPECT_FALSE(TouchEditFloat(text));
    EXPECT_EQ(text, "4.000");
    Glob.TouchPanel = 0;
    EXPECT_FALSE(TouchEditText(text));
    EXPECT_EQ(op.questions.size(), 3u);
}

// The entry an edit of the dialog opens goes by its setting's field; shown
// values and text settings outside the nine text edits open nothing.
TEST(EditTouchKinds, ByTheSettingsField) {
    const struct {
        const char* edit;
        TouchKind kind;
    } cases[] = {{"EditZoomRatio", TouchKind::Float}, {"EditErrAtempts", TouchKind::Int},
                 {"EditDataDir2D", TouchKind::Text},  {"EditCfgNote", TouchKind::Text},
                 {"EditVerIP", TouchKind::None},      {"EditIpID", TouchKind::None},
                 {"EditMinPulsu", TouchKind::Int},    {"EditR", TouchKind::Float}};
    for (const auto& c : cases) EXPECT_EQ(EditTouchKind(c.edit), c.kind) << c.edit;
}

}  // namespace
}  // namespace tolvex
