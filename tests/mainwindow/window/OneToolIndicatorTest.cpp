/*
 * Checks that switching the one-tool setting reaches the status bar as a colour pair followed by a
 * caption, and only while the indicator is installed.
 */
#include "mainwindow/window/OneToolIndicator.h"

#include <gtest/gtest.h>

#include "config/Glob.h"
#include "job/readers/DrawingFileState.h"
#include "lang/ColourSet.h"
#include "support/ScriptedOperator.h"
#include "mainwindow/common/MainTexts.h"

namespace tolvex {
namespace {

// The drawing file's ByOneTool reaches the indicator once it is installed:
// the warning look when on, the inactive look when off.
TEST(OneToolIndicator, ByOneToolShowsCaptionAndColours) {
    InitMainTexts();
    const TColourSet saved = Glob.ColourSet;
    SetCsValue(Glob.ColourSet, CsField::LabInfoWarnTextCol, 255);
    SetCsValue(Glob.ColourSet, CsField::LabInfoWarnBckCol, 65535);
    SetCsValue(Glob.ColourSet, CsField::TextInactiveCol, 8421504);
    SetCsValue(Glob.ColourSet, CsField::StatbarCol, 12632256);
    test::ScriptedOperator op;
    OperatorScope scope(op);
    // Not installed yet, so this call must leave no trace in the operator's list.
    ByOneTool(true);
    EXPECT_TRUE(op.shown.empty());
    InstallOneToolIndicator(true);
    ByOneTool(true);
    ByOneTool(false);
    InstallOneToolIndicator(false);
    // Restored before the assertion below, which would leave the test early on failure. Each
    // installed call shows two entries, so two calls give four.
    Glob.ColourSet = saved;
    ASSERT_EQ(op.shown.size(), 4u);
    // Text colour first, then background.
    EXPECT_EQ(op.shown[0].text, "255;65535");
    EXPECT_EQ(op.shown[1].target, "StatbarOneTool");
    EXPECT_EQ(op.shown[1].text, "Spojit hladiny: ANO ");
    EXPECT_EQ(op.shown[2].text, "8421504;12632256");
    EXPECT_EQ(op.shown[3].text, "Spojit hladiny: NE");
}

}  // namespace
}  // namespace tolvex
