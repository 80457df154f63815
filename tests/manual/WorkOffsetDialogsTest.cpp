#include "manual/WorkOffsetDialogs.h"

#include <gtest/gtest.h>

#include "base/AppState.h"
#include "base/Log.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

// The system log afresh, so that its lines can be checked.
void FreshLog() {
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
}

TEST(WorkOffsetDialogs, RowsOfTheTwoModes) {
    Glob.RefBodG[25].Pos = {1.5L, 2, -3, 0};
    Glob.RefBodG[25].Note = "svěrák";
    const auto six = WorkOffsetRows(1);
    ASSERT_EQ(six.size(), 6u);
    EXPECT_EQ(six[0][0], "G54");
    EXPECT_EQ(six[5][0], "G59");
    const auto sixty = WorkOffsetRows(2);
    ASSERT_EQ(sixty.size(), 60u);
    EXPECT_EQ(sixty[25], (OffsetRow{"G56.5", "1.5000", "2.0000", "-3.0000", "0.0000", "svěrák"}));
    EXPECT_EQ(sixty[59][0], "G59.9");
    EXPECT_TRUE(WorkOffsetRows(0).empty());
}

// Mode 1, row 3 edits entry 20 (G56); a cell that is no number keeps its
// coordinate, an empty note clears the note, a comma is a decimal point.
TEST(WorkOffsetDialogs, OkTakesTheRowsBack) {
    Glob.RefBodG[20].Pos = {1, 2, 3, 4};
    Glob.RefBodG[20].Note = "old";
    Glob.RefBodG[21].Pos = {9, 9, 9, 9};
    auto rows = WorkOffsetRows(1);
    rows[2] = {"G56", "12,5", "", "abc", "-7", ""};
    TakeWorkOffsetRows(1, rows);
    const TRWorkOffset& w = Glob.RefBodG[20];
    EXPECT_EQ(w.Pos.X, 12.5L);
    EXPECT_EQ(w.Pos.Y, 2);
    EXPECT_EQ(w.Pos.Z, 3);
    EXPECT_EQ(w.Pos.A, -7);
    EXPECT_EQ(w.Note, "");
    EXPECT_EQ(Glob.RefBodG[21].Pos.X, 9);
    EXPECT_EQ(WorkOffsetEntry(1, 3), 20);
}

// Mode 0 refuses the table with 6064; otherwise it opens and the mode comes back.
TEST(WorkOffsetDialogs, MenuCommand) {
    FreshLog();
    test::ScriptedOperator op;
    OperatorScope scope(op);
    UiMode = UiIdle;
    RefOffsetsCommand(nullptr);
    EXPECT_TRUE(op.questions.empty());
    EXPECT_TRUE(test::Logged("Err:RefOffsets prohibit"));
    Glob.RefoffsetsUse = 1;
    op.onAsk = [](const Question&) { WorkOffsetsOpen(); };
    op.Then(MrClosed, "", RefOffsetsDialogName);
    RefOffsetsCommand([] { return true; });
    EXPECT_EQ(UiMode, UiIdle);
    EXPECT_TRUE(test::Logged("Sys:RefOffsetsDg Open"));
    EXPECT_TRUE(test::Logged("Usr:RefOffsets End"));
    RefOffsetsCommand([] { return false; });
    EXPECT_TRUE(op.Done());
}

TEST(WorkOffsetDialogs, HomingQuestionKeys) {
    FreshLog();
    EXPECT_EQ(RefQuestKey('\r'), MrYes);
    EXPECT_EQ(RefQuestKey(27), MrNo);
    EXPECT_EQ(RefQuestKey('x'), 0);
    EXPECT_TRUE(test::Logged("Usr:Yes"));
    EXPECT_TRUE(test::Logged("Usr:No"));
}

}  // namespace
}  // namespace tolvex
