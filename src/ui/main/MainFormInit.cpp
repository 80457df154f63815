/*
 * Sets the global state that the main window starts from, and works out its caption and position.
 */
#include "ui/main/MainFormInit.h"

#include "base/AppState.h"
#include "base/Log.h"
#include "base/Version.h"
#include "config/Glob.h"
#include "job/text/FontSlots.h"
#include "ui/main/MainTexts.h"

namespace tolvex {

void MainFormCreateState() {
    InitMainTexts();
    Glob.GLDrawBufferPos = 0;
    Glob.GLDrawScalePos = 0;

    Glob.RefBodLoc = AxisPos4{};
    // The whole point is zeroed first; setting Z earlier would lose the -5.
    Glob.RefBodGlob = AxisPos4{};
    Glob.RefBodGlob.Z = -5.0L;

    Glob.JobWithoutRotaryFeed = 1;
    FeedOverride = 1.0L;
    SpindleOverride = 1.0L;

    InitStrokeFonts();

    Glob.ComErrReport = 1;
    Glob.LogComErrors = 1;
    StartupDone = false;
    InitEndDone = false;
}

std::string MainCaption() { return std::string(kProgVersion) + " (" + Glob.CfgNote + ")"; }

MainGeometry InitialMainGeometry(int screenHeight) {
    MainGeometry g;
    // On a screen 1080 pixels high the top is 1080 - 738 - 30 = 312; below 768 pixels it turns
    // negative.
    g.top = screenHeight - g.height - 30;
    return g;
}

}  // namespace tolvex
