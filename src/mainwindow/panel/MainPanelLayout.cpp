/*
 * Works out which boxes of the main panel and the reference-point dialog show and where they
 * stand, from the flags in Glob. InitMainPanel stores a new record and tells the window, and
 * PlaceMainPanelBoxes must then fill in the tops, since it needs the visibility flags and the real
 * box heights. The reference-point layout is computed in one step, because its heights are passed
 * in with the call.
 */
#include "mainwindow/panel/MainPanelLayout.h"

#include <algorithm>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "dialogs/SmallDialogs.h"
#include "mainwindow/view/View2D.h"
#include "mainwindow/panel/InputLeds.h"
#include "mainwindow/panel/MainPanelView.h"

namespace tolvex {

// The order must match the enum MainPanelBox, which indexes the names, the flags and the tops
// alike.
const char* const MainPanelBoxNames[MainPanelBoxCount] = {
    "GrBoxRefBod",  "GrBoxMinMax",  "GrBoxMachRefState", "GrBoxFileOpen", "GrBoxCycleCounterIdle",
    "GrBoxTolvFRO", "GrBoxTolvSRO", "GrBoxCycleStart",   "GrBoxIntrs"};

const char* const RefPtPanelNames[8] = {"PanelRefBodCoords", "PanelRefBodSetStep",  "PanelRefBodKeys",
                                        "PanelRefBodFeed",   "PanelRefBodAtc",      "PanelRefBodToPosMea",
                                        "PanelRefBodMpgJog", "PanelRefBodCoordDrill"};

TMainPanelLayout MainPanelLayout;
TRefPtPanelLayout RefPtPanel;

TMainPanelLayout MainPanelFlags() {
    const TGlob& g = Glob;
    TMainPanelLayout l;
    l.visible = {g.MainPanelRefPt != 0,        g.MainPanelMinMax != 0,  g.MainPanelMachRefState != 0,
                 g.MainPanelFileOpen != 0,     g.MainPanelCycleCounter != 0, g.MainPanelOverFRO != 0,
                 g.MainPanelOverSRO != 0,      g.MainPanelCycleStart != 0,   g.MainPanelIntrLed != 0};
    // The unit text stays empty while the feed override box is hidden.
    if (l.visible[GrBoxTolvFro]) l.feedUnit = g.FeedUnitmmpm == 1 ? "(mm/min)" : "(mm/s)";
    l.ledPanel = g.MainPanelInputLed != 0;
    if (l.ledPanel) {
        l.ledWidth = g.InputLedCfgWidth;
        l.ledHeight = g.InputLedCfgHeight;
        const int count = std::clamp(g.InputLedCfgCnt, 0, InputLedCount);
        // Each configured LED gets a row even when its place has no usable name, so row n - 1 here
        // matches row n - 1 of InputLedOn.
        for (int n = 1; n <= count; ++n) l.ledNames.push_back(GetInputName(g.InLedCfg[static_cast<size_t>(n)]));
    }
    return l;
}

void PlaceMainPanelBoxes(TMainPanelLayout& l, const std::array<int, MainPanelBoxCount>& heights, int panelHeight) {
    int y = 2;
    for (int b = GrBoxRefBod; b <= GrBoxFileOpen; ++b) {
        // A hidden box takes no room and its top is left unchanged.
        if (!l.visible[b]) continue;
        l.top[b] = y;
        y += heights[b];
    }
    // The interrupt box lies over the cycle-start box; without that box it
    // takes the bottom place itself instead of a top left from another layout.
    const bool overStart = l.visible[GrBoxCycleStart];
    y = panelHeight - 5;
    // Goes from the lowest box upwards. With a panel height of 600, a cycle-start box of 80 and a
    // GrBoxTolvSro of 50, y starts at 595 and the tops become 515 and 465.
    for (int b = GrBoxIntrs; b >= GrBoxCycleCounterIdle; --b) {
        if (!l.visible[b] || (b == GrBoxIntrs && overStart)) continue;
        l.top[b] = y - heights[b];
        y -= heights[b];
    }
    if (overStart) l.top[GrBoxIntrs] = l.top[GrBoxCycleStart];
}

void InitMainPanel() {
    if (!StartupDone) return;
    Log.AddSysLog("Sys:Init Panels");
    // The new record replaces the old one whole, so its tops are zero until the boxes are placed
    // again.
    MainPanelLayout = MainPanelFlags();
    Op().Show(Display::MainPanel, PanelPartLayout);
}

TRefPtPanelLayout RefPtPanelLayout(const std::array<int, 8>& heights) {
    const TGlob& g = Glob;
    TRefPtPanelLayout l;
    l.visible = {g.RefPtPanelCoords != 0,     g.RefPtPanelStepSelect != 0, g.RefPtPanelJogKeys != 0,
                 g.RefPtPanelFeedSet != 0,    g.RefPtPanelToolChange != 0, g.RefPtPanelToPosMea != 0,
                 g.RefPtPanelMpgJog != 0,     g.RefPtPanelCoordDrill != 0};
    int y = 2;
    for (size_t i = 0; i < l.visible.size(); ++i) {
        if (!l.visible[i]) continue;
        l.top[i] = y;
        y += heights[i];
    }
    // With only the first two sub-panels shown, 110 and 60 high, the tops are 2 and 112, y ends at
    // 172, the height is 247 and the buttons stand at 177.
    l.height = y + 75;
    l.buttonsTop = y + 5;
    return l;
}

void InitLayout() {
    Op().Show(Display::ExtentsView, "1");
    InitRefPtPanel();
    Op().Show(Display::RefPointView, "");
    FbtnMouseDown(ViewButton::Top);
    // Top and Limits belong to separate picture groups, so this call leaves the view chosen just
    // before it in place.
    FbtnMouseDown(ViewButton::Limits);
    Op().Show(Display::ExtentsView, "0");
    ComZoomLimits();
}

void InitRefPtPanel() {
    Log.AddSysLog("Sys:Init Ref point panel");
    // The dialog's sub-panels at the heights it is drawn with.
    RefPtPanel = RefPtPanelLayout({110, 60, 170, 60, 60, 60, 60, 60});
}

}  // namespace tolvex
