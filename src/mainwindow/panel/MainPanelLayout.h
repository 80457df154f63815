#pragma once
#include <array>
#include <string>
#include <vector>

namespace tolvex {

// The main window's settings panel laid out from the configuration: nine
// boxes, four stacked from the top and five from the bottom, and the input
// LED panel beside the view.

enum MainPanelBox { GrBoxRefBod, GRBoxMinMax, GrBoxMachRefState, GrBoxFileOpen, GrBoxCycleCounterIdle, GrBoxTolvFro,
                    GrBoxTolvSro, GrBoxCycleStart, GrBoxIntrs, MainPanelBoxCount };
extern const char* const MainPanelBoxNames[MainPanelBoxCount];

struct TMainPanelLayout {
    std::array<bool, MainPanelBoxCount> visible{};
    std::array<int, MainPanelBoxCount> top{};
    std::string feedUnit;  // LbIdleFeedUnit
    bool ledPanel = false;  // PanelInputLed
    int ledWidth = 0;
    int ledHeight = 0;              // one lamp's row
    std::vector<std::string> ledNames;  // column 1 of StrGridInputLed, one row per LED
};

// Which boxes show and the LED panel, from the configuration; tops are
// left for PlaceMainPanelBoxes.
TMainPanelLayout MainPanelFlags();
// The boxes' tops for the boxes' heights and the panel's height: 1 to 4 from
// y = 2 down, 9 to 5 from the panel's height - 5 up; the interrupt box lies
// over the cycle-start box and takes no room of its own.
void PlaceMainPanelBoxes(TMainPanelLayout& layout, const std::array<int, MainPanelBoxCount>& heights, int panelHeight);

// The last layout asked for; the window places it with its boxes' heights.
extern TMainPanelLayout MainPanelLayout;

// Lays the panel out again (start-up, configuration, a unit taken in or
// out): "Sys:Init Panels", the record, the window told. Nothing before the
// start-up has shown the window.
void InitMainPanel();

// The reference-point dialog's eight sub-panels (PanelRefBodCoords ..
// PanelRefBodCoordDrill) stacked from y = 2 by their flags; the dialog's
// height is y + 75 and its buttons' top y + 5.
struct TRefPtPanelLayout {
    std::array<bool, 8> visible{};
    std::array<int, 8> top{};
    int height = 0;
    int buttonsTop = 0;
};
TRefPtPanelLayout RefPtPanelLayout(const std::array<int, 8>& heights);
extern const char* const RefPtPanelNames[8];
// "Sys:Init Ref point panel"; the layout for the dialog's default heights,
// kept until the dialog places its own.
void InitRefPtPanel();
extern TRefPtPanelLayout RefPtPanel;

// The window's layout once the view and the PLC are up: the extents in
// machine coordinates, the reference-point dialog's layout, the reference
// labels, the top and limits views down, the extents in work coordinates,
// the zoom to the travel limits.
void InitLayout();

}  // namespace tolvex
