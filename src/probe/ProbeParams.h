#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tolvex {

// What the probe panel shows of a cycle's plan: its status bar and its
// position grid StrGridprobePos (rows 1..4 X, Y, Z, A; columns 2..9 X1, X2,
// Y1, Y2, Z1, Z2, A1, A2 of the planned points). The panel keeps its
// controls in step with this record; the labels also go out as displays.
struct TProbePanelView {
    std::string typeLabel;   // LabStatbarProbeType
    std::string orderLabel;  // LabStatBarProbeOrder
    std::string stateLabel;  // labStatbarProbeState
    bool gridRed = false;    // the plan leaves the travel: the grid's font is red
    std::array<std::array<std::string, 10>, 5> cells{};
};
extern TProbePanelView ProbePanelView;

// The grid's refresh notice for the panel is Display::ProbeGrid.

// Logs the type's parameters, plans its points from the current position,
// checks those the cycle goes to against the travel and fills the panel's
// status bar and grid.
// True when a cycle of the type can start (type 0, simple probing, never).
bool ShowProbeParams(uint8_t type);

// The planned points of the type in the grid: 9999 reads "???" (a touch
// supplies it), -9999 "---.---" (not planned).
void FillProbeGrid(uint8_t type);

// One coordinate (1 X, 2 Y, 3 Z) of FirstPoint (kind 1) or SecondPoint
// (kind 2) of slot 1..4 of the current type's block, then the grid again;
// slot 0 stores nothing.
void SetProbeGridPoint(int slot, int coordinate, int kind, long double value);

}  // namespace tolvex
