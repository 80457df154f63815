#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "config/Glob.h"
#include "config/records/UsrPanelShape.h"
#include "mainwindow/panel/MainPanelLayout.h"

namespace tolvex {

// The user button panels of Glob (UsrPanelIdle, UsrPanelRun) as the window
// builds them: which button of which line each built button is, where it
// stands, and the idle panel's place on the settings panel.

enum UsrPanelNo { UsrPanelIdleNo = 0, UsrPanelRunNo = 1 };

// What the window keeps beside a panel's settings.
struct TUsrPanelRuntime {
    int Height = 0;  // the group box's height on the main window
    // Button sequence number k (0-based, lines in order, buttons in order)
    // -> (line, button), both 1-based.
    std::vector<std::pair<int, int>> Index;
};
extern std::array<TUsrPanelRuntime, 2> UsrPanels;
void ResetUsrPanels();

TRTolvUsrPanel& UsrPanelSettings(int panel);
TUsrLineSizes& UsrPanelSizes(int panel);

// The index from the line and button counts (counts held to the panel's size).
void BuildUsrButtonIndex(const TRTolvUsrPanel& settings, TUsrPanelRuntime& runtime);

struct TUsrButtonRef {
    int panel = -1;  // UsrPanelNo, -1: no such button
    int line = 0;
    int button = 0;
};
// A tag past the idle panel's buttons belongs to the run panel, counted
// from the idle panel's length.
TUsrButtonRef FindUsrButton(int tag);

// One button to build.
struct TUsrButtonPlace {
    std::string name;  // "UsrSbtn" + k, k from 1
    int tag = 0;       // position in the panel's button list
    int line = 0, button = 0;
    int left = 0, top = 0, width = 0, height = 0;
    std::string caption, icon;
};
// The buttons of every line inside a scroll box `boxWidth` wide.
std::vector<TUsrButtonPlace> UsrButtonPlaces(const TRTolvUsrPanel& settings, const TUsrLineSizes& sizes,
                                             int boxWidth);

// The group box GrBoxTolvUsrPanel: shown when the idle panel has lines and
// the settings panel is to show it; it lies directly below the boxes
// stacked from the top and reaches down to those stacked from the bottom.
// Display::UsrPanel and Display::UsrRunPanel: "1" shown, "0" hidden.
struct TUsrPanelBoxPlace {
    bool visible = false;
    int top = 0;
    int height = 0;
};
extern TUsrPanelBoxPlace UsrPanelBox;
// `topEnd`: the bottom of the last box stacked from the top; `bottomStart`:
// the top of the first box stacked from the bottom. The height is kept as
// the idle panel's.
void PlaceUsrPanelBox(int topEnd, int bottomStart);
// Those two for the settings panel's layout as placed (PlaceMainPanelBoxes)
// with its boxes' heights: below GrBoxFileOpen and what stands above it,
// down to GrBoxCycleCounterIdle and what stands below it.
std::pair<int, int> UsrPanelRoom(const TMainPanelLayout& layout, const std::array<int, MainPanelBoxCount>& heights,
                                 int panelHeight);

// The run panel on the milling panel, shown with it while a job runs: the
// box GrBoxTolvUsrPanelRun with its scroll box, shown when the run panel
// has lines. It is as high as its lines, the box's caption and frame
// included, up to UsrRunPanelMaxHeight (the program-text strip below it
// keeps its room; more lines scroll); 0 without lines.
constexpr int UsrRunPanelMaxHeight = 200;
int UsrRunPanelBoxHeight(const TRTolvUsrPanel& settings, const TUsrLineSizes& sizes);
// The tag of the run panel's first button: its buttons follow the idle
// panel's (FindUsrButton).
int UsrRunPanelFirstTag();

// Start-up and the configuration's OK: the idle panel's box shown or
// hidden, the indexes of both panels built, both boxes told.
void InitTolvUsrPanel();

}  // namespace tolvex
