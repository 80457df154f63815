/*
 * Sets the starting state that the main window's creation relies on, and works out the window's
 * caption and geometry as plain values. The texts are filled first, and both overrides start at
 * the neutral factor 1.0.
 */
#include "mainwindow/common/MainFormInit.h"

#include <algorithm>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/Version.h"
#include "config/Glob.h"
#include "job/text/FontSlots.h"
#include "mainwindow/common/MainTexts.h"
#include "comm/link/LinkState.h"
#include "job/program/LoadedJob.h"

namespace tolvex {

void MainFormCreateState() {
    InitMainTexts();
    Glob.GLDrawBufferPos = 0;
    Glob.GLDrawScalePos = 0;

    Glob.RefBodLoc = AxisPos4{};
    Glob.RefBodGlob = AxisPos4{};
    Glob.RefBodGlob.Z = -5.0L;

    LoadedJob.JobWithoutRotaryFeed = 1;
    FeedOverride = 1.0L;
    SpindleOverride = 1.0L;

    InitStrokeFonts();

    ComErrReport = 1;
    LogComErrors = 1;
    StartupDone = false;
    InitEndDone = false;
}

std::string MainCaption() { return std::string(kProgVersion) + " (" + Glob.CfgNote + ")"; }

MainGeometry InitialMainGeometry(const MainGeometry& room) {
    // A default MainGeometry supplies the minimum, so an 800 × 1040 room gives 1024 × 1040 with
    // left and top unchanged.
    const MainGeometry least;
    MainGeometry g = room;
    g.width = std::max(room.width, least.width);
    g.height = std::max(room.height, least.height);
    return g;
}

}  // namespace tolvex
