#include "tools/WorkPointEdit.h"

#include <gtest/gtest.h>

#include <string>

#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"

namespace tolvex {
namespace {

constexpr int kBackspace = 8;

class WorkPointEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        Glob.Limit[0] = {300, 400, -100, 360};
        Glob.WorkPoint = {50, 20, -10, 0};
        WorkPointEditShow(e);
    }
    void Type(const std::string& keys) {
        for (char c : keys) WorkPointKey(e, c, false, false);
    }
    WorkPointEditor e;
};

// What a typed value becomes once Enter takes it.
const struct TypedCase {
    int axis;
    const char* typed;
    long double stored;
    const char* shown;
} kTyped[] = {
    {1, "-5", 0, "0.0000"},          // X below 0
    {3, "12", 0, "0.0000"},          // Z above 0
    {2, "20000", 400, "400.0000"},   // Y beyond its limit
    {3, "-150", -100, "-100.0000"},  // Z beyond its limit
    {1, "12,5", 12.5L, "12.5000"},
};

TEST_F(WorkPointEditTest, TypedValuesAreBroughtIntoRange) {
    for (const TypedCase& c : kTyped) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(WorkPointSelect(e, c.axis, false));
        Type(c.typed);
        EXPECT_EQ(WorkPointKey(e, KeyEnter, false, false), WorkPointKeyResult::Refresh);
        const AxisPos4& w = Glob.WorkPoint;
        EXPECT_EQ(c.axis == 1 ? w.X : c.axis == 2 ? w.Y : w.Z, c.stored);
        EXPECT_EQ(e.texts[static_cast<size_t>(c.axis - 1)], c.shown);
        EXPECT_EQ(e.axis, 0);
        EXPECT_FALSE(e.editing);
    }
}

TEST_F(WorkPointEditTest, OpeningClampsXAndYButNotZ) {
    Glob.WorkPoint = {-3, 900, 5, 0};
    WorkPointEditShow(e);
    EXPECT_EQ(e.texts[0], "0.0000");
    EXPECT_EQ(e.texts[1], "400.0000");
    EXPECT_EQ(e.texts[2], "5.0000");
}

// A tenth character is ignored; Esc and an unreadable value bring the old
// text back; Backspace removes the last character.
TEST_F(WorkPointEditTest, TypingLimitsAndUndo) {
    WorkPointSelect(e, 1, false);
    Type("1234567890");
    EXPECT_EQ(e.texts[0], "123456789");
    WorkPointKey(e, kBackspace, false, false);
    EXPECT_EQ(e.texts[0], "12345678");
    WorkPointKey(e, KeyEscape, false, false);
    EXPECT_EQ(e.texts[0], "50.0000");
    EXPECT_EQ(Glob.WorkPoint.X, 50);
    EXPECT_FALSE(WorkPointSelect(e, 4, false));
}

// Space halts only a running move; while an action runs nothing else acts;
// Enter or Esc without typing close the dialog.
TEST_F(WorkPointEditTest, KeysWhileAnActionRuns) {
    EXPECT_EQ(WorkPointKey(e, ' ', false, false), WorkPointKeyResult::Ignored);
    EXPECT_EQ(WorkPointKey(e, ' ', true, true), WorkPointKeyResult::Halt);
    EXPECT_EQ(WorkPointKey(e, KeyEnter, false, true), WorkPointKeyResult::Ignored);
    EXPECT_EQ(WorkPointKey(e, KeyEscape, true, true), WorkPointKeyResult::Ignored);
    EXPECT_FALSE(WorkPointSelect(e, 1, true));
    EXPECT_EQ(WorkPointKey(e, KeyEscape, false, false), WorkPointKeyResult::Close);
}

// The OK handler takes X and Y when not negative and leaves a negative Z as
// it was stored.
TEST_F(WorkPointEditTest, OkTakesTheTexts) {
    e.texts = {"7.5", "-1", "-20.0000"};
    WorkPointEditStore(e);
    EXPECT_EQ(Glob.WorkPoint.X, 7.5L);
    EXPECT_EQ(Glob.WorkPoint.Y, 20);
    EXPECT_EQ(Glob.WorkPoint.Z, -10);
}

}  // namespace
}  // namespace tolvex
