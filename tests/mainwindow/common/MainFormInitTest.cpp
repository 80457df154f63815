/*
 * Checks what the main window needs before it is shown: the global data its creation resets, its
 * caption and its first position and size. Creation works on process-wide state (Glob, the texts,
 * the link flags, the fonts and the log), so its test spoils some of that state first and reads it
 * back afterwards. The caption depends on the configuration note in Glob, while the geometry is
 * computed from the screen room passed in.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "config/Glob.h"
#include "job/text/FontSlots.h"
#include "mainwindow/common/MainFormInit.h"
#include "mainwindow/common/MainTexts.h"
#include "support/LogLines.h"
#include "comm/link/LinkState.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

TEST(MainFormCreateState, PreparesTheWindowsData) {
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    // Each value set from here on differs from the one expected below, so a reset that is left out
    // shows up: the feed override must go from 0.5 to 1.
    Glob.RefBodGlob.X = 12;
    Glob.RefBodLoc.A = 3;
    Glob.GLDrawBufferPos = 1;
    ComErrReport = LogComErrors = 0;
    FeedOverride = 0.5L;
    StartupDone = true;

    MainFormCreateState();

    EXPECT_EQ(MainTexts[0], "Iso G-kódy");
    EXPECT_EQ(MainTexts[25], " Ref.bod");
    EXPECT_EQ(MainTexts[40], " ");
    EXPECT_EQ(MainTexts[92], "Krok: 0,1mm  ");
    EXPECT_EQ(MainTexts[kMainTextCount - 1], "MPG");
    EXPECT_EQ(Glob.RefBodGlob.X, 0);
    // The global work zero is not cleared to all zeros: its Z starts at -5.
    EXPECT_EQ(Glob.RefBodGlob.Z, -5.0L);
    EXPECT_EQ(Glob.RefBodLoc.A, 0);
    EXPECT_EQ(Glob.GLDrawBufferPos, 0);
    EXPECT_EQ(LoadedJob.JobWithoutRotaryFeed, 1);
    EXPECT_EQ(FeedOverride, 1.0L);
    EXPECT_EQ(ComErrReport, 1);
    EXPECT_EQ(LogComErrors, 1);
    EXPECT_FALSE(StartupDone);
    EXPECT_TRUE(test::LoggedWith("Sys:Init Internal font"));
    EXPECT_TRUE(test::LoggedWith("Err:No ext.fonts"));
    // The built-in font takes slot 0 under this name even though no external fonts were found.
    EXPECT_EQ(FindFontSlot("YF01.SHP"), 0);
    FreeFonts();
}

TEST(MainFormCreateState, Caption) {
    Glob.CfgNote = "";
    // An empty note still leaves its brackets in the caption.
    EXPECT_EQ(MainCaption(), "Tolvex v2.634 ()");
    Glob.CfgNote = "Fréza 2";
    EXPECT_EQ(MainCaption(), "Tolvex v2.634 (Fréza 2)");
    Glob.CfgNote = "";
}

// The window takes the room the screen leaves for windows; a room too small
// for the panels still gets their least size.
TEST(MainFormInit, TheWindowTakesTheScreensRoom) {
    struct Case {
        MainGeometry room, window;
    } const cases[] = {
        {{0, 0, 1280, 1024}, {0, 0, 1280, 1024}},
        {{0, 0, 1024, 768}, {0, 0, 1024, 768}},
        {{0, 30, 1280, 994}, {0, 30, 1280, 994}},  // a task bar at the top
        {{0, 0, 800, 600}, {0, 0, 1024, 738}},
    };
    // A room of 800 by 600 gives a window of 1024 by 738, larger than the room; 1024 by 768 is
    // already enough and stays. The room's corner is kept, so a task bar of 30 at the top moves
    // the window down by 30.
    for (const Case& c : cases) {
        const MainGeometry g = InitialMainGeometry(c.room);
        EXPECT_EQ(g.left, c.window.left);
        EXPECT_EQ(g.top, c.window.top);
        EXPECT_EQ(g.width, c.window.width) << c.room.width;
        EXPECT_EQ(g.height, c.window.height) << c.room.height;
    }
}

}  // namespace
}  // namespace tolvex
