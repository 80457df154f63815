#pragma once
#include <array>
#include <string>

namespace tolvex {

// The plasma panel TPlasmaSetDialog: the grid StrGridPlasmaSet (a header
// row and one row per layer T1..T64; columns layer, pierce height, pierce
// time, feed, THC, cut height, preset name) and the torch and height-control
// state. The grid's texts live here; the form shows them.
constexpr int PlasmaGridRows = 65;
constexpr int PlasmaGridCols = 7;
using PlasmaGridTable = std::array<std::array<std::string, PlasmaGridCols>, PlasmaGridRows>;
extern PlasmaGridTable PlasmaGrid;

// Displays the form takes: the grid changed ("" all of it), the arrow of
// the height control ("1" up, "-1" down, "0" ok), the torch ("1" on, from
// the machine core's Display::TorchOn); Display::PlasmaGrid,
// Display::PlasmaAxis.
// The preset list's question.
constexpr const char* PresetSelectDialogName = "TPresetSelectDialog";

// Which arrow is shown: 1 up, -1 down, 0 ok; -2 after placing the panel, so
// that the next report always redraws.
extern int ThcAxisState;
void ShowAxisUp();
void ShowAxisDn();
void ShowAxisOk();

// The header captions (the feed's unit follows FeedUnitmmpm) and widths.
std::string PlasmaGridHeader(int col);
int PlasmaGridColWidth(int col);
// The texts of the state labels.
std::string TorchStateText(bool on);
constexpr const char* ThcVelInitial = "______ (mm/s)";
constexpr const char* ThcHeightInitial = "___.___ (mm)";

// The panel's showing: headers, "T1".."T64" in column 0 (the rows keep
// what the operator entered).
void PlasmaFormShow();

// Puts the grid and the arrow back (program start).
void ResetPlasmaPanel();

}  // namespace tolvex
