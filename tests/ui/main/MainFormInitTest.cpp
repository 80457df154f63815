/*
 * Checks that preparing the main window fills its texts, puts session globals back to their start
 * values and sets up the internal font. A second test covers the caption built around the
 * configuration note and the window's first geometry.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "config/Glob.h"
#include "job/text/FontSlots.h"
#include "ui/main/MainFormInit.h"
#include "ui/main/MainTexts.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

TEST(MainFormCreateState, PreparesTheWindowsData) {
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    // These globals get values unlike the expected ones, so a field the call left alone would fail
    // its check.
    Glob.RefBodGlob.X = 12;
    Glob.RefBodLoc.A = 3;
    Glob.GLDrawBufferPos = 1;
    Glob.ComErrReport = Glob.LogComErrors = 0;
    FeedOverride = 0.5L;
    StartupDone = true;

    MainFormCreateState();

    EXPECT_EQ(MainTexts[0], "Iso G-kódy");
    EXPECT_EQ(MainTexts[25], " Ref.bod");
    EXPECT_EQ(MainTexts[40], " ");
    EXPECT_EQ(MainTexts[92], "Krok: 0,1mm  ");
    EXPECT_EQ(MainTexts[kMainTextCount - 1], "MPG");
    EXPECT_EQ(Glob.RefBodGlob.X, 0);
    EXPECT_EQ(Glob.RefBodGlob.Z, -5.0L);
    EXPECT_EQ(Glob.RefBodLoc.A, 0);
    EXPECT_EQ(Glob.GLDrawBufferPos, 0);
    EXPECT_EQ(Glob.JobWithoutRotaryFeed, 1);
    EXPECT_EQ(FeedOverride, 1.0L);
    EXPECT_EQ(Glob.ComErrReport, 1);
    EXPECT_EQ(Glob.LogComErrors, 1);
    EXPECT_FALSE(StartupDone);
    EXPECT_TRUE(test::LoggedWith("Sys:Init Internal font"));
    EXPECT_TRUE(test::LoggedWith("Err:No ext.fonts"));
    EXPECT_EQ(FindFontSlot("YF01.SHP"), 0);
    FreeFonts();
}

TEST(MainFormCreateState, CaptionAndGeometry) {
    Glob.CfgNote = "";
    EXPECT_EQ(MainCaption(), "Tolvex v2.634 ()");
    Glob.CfgNote = "Fréza 2";
    EXPECT_EQ(MainCaption(), "Tolvex v2.634 (Fréza 2)");
    Glob.CfgNote = "";
    // With 1024 the top comes to 1024 - 738 - 30 = 256, which puts the lower edge at 256 + 738 =
    // 994, 30 above 1024.
    const MainGeometry g = InitialMainGeometry(1024);
    EXPECT_EQ(g.left, 0);
    EXPECT_EQ(g.top, 1024 - 738 - 30);
    EXPECT_EQ(g.width, 1024);
    EXPECT_EQ(g.height, 738);
}

}  // namespace
}  // namespace tolvex
