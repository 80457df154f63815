/*
 * Drives the HPGL import dialog without a window: settings become text fields, and OK turns the
 * fields back into settings or refuses them. The fixture's scripted operator answers the message
 * boxes and records each question, so a test has to queue its answers before the call that asks.
 * Results are checked in three places: the return value, the settings passed by reference, and the
 * log.
 */
#include "job/readers/HpglImportDialog.h"

#include <gtest/gtest.h>

#include "job/DrawingReadFixture.h"
#include "job/YdfTestSupport.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

using test::DrawingReadFixture;

TEST(HpglImportDialog, ShowFillsTheFieldsFromTheSettings) {
    DrawingReadFixture fx;
    THpglImportSettings s{40.25L, 0.00001L, 1};
    const HpInputFields f = HpInputDialogShow(s);
    EXPECT_TRUE(f.bottomLeft);
    EXPECT_EQ(f.xScale, "40.25");
    EXPECT_EQ(f.yScale, "0.00001");  // reads back as it shows
    EXPECT_TRUE(test::LoggedWith("Sys:HpglInDg Open"));

    // A scale never set offers the plotters' 40 steps per mm, which OK takes.
    THpglImportSettings unset{0, 0, 0};
    const HpInputFields g = HpInputDialogShow(unset);
    EXPECT_EQ(g.xScale, "40");
    EXPECT_EQ(g.yScale, "40");
    EXPECT_EQ(HpInputDialogOk(g, unset), MrYes);
    EXPECT_EQ(unset.InHpglX, 40);
    EXPECT_EQ(unset.InHpglY, 40);
}

// A refused scale is told to the operator, naming what was typed; the
// dialog stays open.
TEST(HpglImportDialog, OkTakesScalesAboveZeroOnly) {
    // The scales are stored one after the other, X first. With "0" and "40" the X refusal leaves
    // both at 1, while "40" and "0" has already stored X as 40 when Y is refused. A decimal comma
    // is accepted: "12,5" gives 12.5.
    struct Case {
        const char* x;
        const char* y;
        int result;
        long double storedX, storedY;  // 1 = unchanged
        const char* log;
    } const cases[] = {
        {"40", "12,5", MrYes, 40, 12.5L, "Sys:HpglInDg Close"},
        {"0", "40", 0, 1, 1, "Error:Hpgl Xscale Bad Num"},
        {"-4", "40", 0, 1, 1, "Error:Hpgl Xscale Bad Num"},
        {"x", "40", 0, 1, 1, "Error:Hpgl Xscale Bad Num"},
        {"40", "0", 0, 40, 1, "Error:Hpgl Yscale Bad Num"},
        {"40", "", 0, 40, 1, "Error:Hpgl Yscale Bad Num"},
    };
    for (const Case& c : cases) {
        DrawingReadFixture fx;
        if (c.result == 0) fx.op.Then(MrOk, {}, MsgDialogName);
        THpglImportSettings s{1, 1, 0};
        EXPECT_EQ(HpInputDialogOk({true, c.x, c.y}, s), c.result) << c.x << " " << c.y;
        if (c.result == 0) {
            // The expected log line tells which axis was refused, and so which typed text the
            // message must quote; for an empty Y nothing follows the colon.
            const std::string typed = std::string(c.log).find("Xscale") != std::string::npos ? c.x : c.y;
            EXPECT_EQ(fx.op.TextsOf(MsgDialogName), std::vector<std::string>{"Špatné číslo: " + typed}) << c.x;
        } else {
            EXPECT_TRUE(fx.op.questions.empty());
        }
        EXPECT_EQ(s.InHpglX, c.storedX) << c.x;
        EXPECT_EQ(s.InHpglY, c.storedY) << c.y;
        EXPECT_EQ(s.InHpglBottomLeft, 1);  // the choice is stored in any case
        EXPECT_TRUE(test::LoggedWith(c.log)) << c.log;
    }
    DrawingReadFixture fx;
    // Starts from 1 so that the stored 0 can only come from OK.
    THpglImportSettings s{1, 1, 1};
    EXPECT_EQ(HpInputDialogOk({false, "40", "40"}, s), MrYes);
    EXPECT_EQ(s.InHpglBottomLeft, 0);
    EXPECT_TRUE(test::LoggedWith("Usr:HpglInDg 00"));
}

TEST(HpglImportDialog, CancelAndTheQuestion) {
    DrawingReadFixture fx;
    EXPECT_EQ(HpInputDialogCancel(), MrCancel);
    EXPECT_TRUE(test::LoggedWith("Usr:Cancel"));
    // The answers are used in order: Yes makes the first call return true, Cancel the second
    // false.
    fx.op.Then(MrYes, {}, "THPInputDialog").Then(MrCancel, {}, "THPInputDialog");
    EXPECT_TRUE(AskHpglImportOptions());
    EXPECT_FALSE(AskHpglImportOptions());
    EXPECT_EQ(fx.op.questions.back().safeResult, MrCancel);
}

}  // namespace
}  // namespace tolvex
