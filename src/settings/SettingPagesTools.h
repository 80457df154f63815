#pragma once
#include <string>
#include <vector>

#include "settings/SettingBinding.h"

namespace tolvex {

// The settings of the pages "Nezáv.osa Z", "Přesnost", "Sensory", "Sonda",
// "Výměna" and "Automatika", one file per page, and the pass over them:
// filled after the A axis, taken back after the mechanics.

// Fills the pages in the order of work (the tool-change page with the
// automatics' check boxes and the magazine size before the sensors).
void FillToolPages(TConfigControls& controls);
// Takes the pages back: independent Z, precision, tool change, sensors,
// probe, automatics. The grids of tool numbers refuse nothing and the steps
// that act (the masks, the measured Z, the corrections, the sensor register,
// the speed caps, the spindle and reference-tool checks, the magazine's
// save) are left out of the dry pass.
void TakeToolPages(const TConfigControls& controls, std::vector<std::string>& refused, bool dry);

// The lists, radio-group items and grid headings the opening writes.
void FillToolPageItems(TConfigControls& controls);

// A radio button that stands for one value of its setting: checked when the
// setting holds it; a checked button stores it, an unchecked one nothing.
TSettingRow RadioRow(const std::string& control, const std::string& key, int value);

// What the pass has read so far: the automatic tool changer as its check
// box stands (also in the dry pass, which stores nothing; outside a pass the
// setting), on which the positions' and the fixed sensor's sign rules
// depend, and whether the pass is dry (the reference tool's check acts only
// in the real one).
bool ChangerInPass();
bool DryPass();

// --- "Nezáv.osa Z" --------------------------------------------------------
// The input grid: rows 1..5 calibration, OK, reference, up, down; column 2
// the input number (0..15), column 3 its level.
constexpr const char* IndepZGrid = "StrGridIndepZVstupy";
constexpr int IndepZGridRows = 6;
constexpr int IndepZGridCols = 5;
constexpr int IndepZInputMax = 15;
const TSettingRows& IndepZRows();
// What follows the page's rows: the measured Z cleared on an XY-only
// machine, the unit's masks rebuilt.
void AfterIndepZ();

// --- "Přesnost" -----------------------------------------------------------
const TSettingRows& PrecisionRows();

// --- "Výměna" -------------------------------------------------------------
// Row 1 the park position, rows 2..65 the magazine positions 1..64;
// columns 1..4 X, Y, Z, A.
constexpr const char* ChangeGrid = "StrGridChange";
constexpr int ChangeGridRows = 66;
constexpr int ChangeGridCols = 5;
const TSettingRows& ToolChangeRows();
// Without an automatic changer and without the tool-clamp input the tools'
// corrections are cleared.
void AfterToolChange();

// --- "Sensory" ------------------------------------------------------------
const TSettingRows& SensorRows();
// The sensors' own reports (measurements, production date), shown only.
void FillSensorInfo(TConfigControls& controls);
// Which sensors are used (the four buttons; none checked: neither), and
// the movable sensor's thickness into the main unit's register 5 (in
// micrometres) for a unit that keeps it there, on every pass.
void AfterSensors(const TConfigControls& controls);

// --- "Sonda" --------------------------------------------------------------
const TSettingRows& ProbeRows();
// The probe's largest speeds held to what the machine stops within the
// probe's over-travel at the rapid acceleration of Ip1: 0.9 × √(2·a·s).
void CapProbeSpeeds();

// --- "Automatika" ---------------------------------------------------------
// Row 1, columns 1..MaxToolPos: the tool of each magazine position, "N" for
// a free one.
constexpr const char* ToolNumGrid = "StrGRidToolNumPos";
constexpr int ToolNumGridCols = 65;
const TSettingRows& AutomaticsRows();
void FillMagazineGrid(TConfigControls& controls);
// The grid into the magazine table for positions 1..MaxToolPos (silent,
// any sign, rounded; a cell that is no number frees its position). A
// position beyond `shownPositions` (the size the grid was filled for) whose
// cell is empty keeps its tool: raising the size frees nothing. True when
// a position changed.
bool TakeMagazineTable(const TConfigControls& controls, int shownPositions);
// A tool in the spindle that is neither in the magazine nor a manual tool
// (with an automatic changer) is taken out by the operator; the spindle
// then counts as empty. True when it was emptied.
bool EmptySpindleOfLostTool();
// The reference tool: stored when it is 0 or less, or a tool of the
// magazine or the manual list; else kept, logged (6002) and shown.
Taken TakeReferenceTool(const TControlValue& edit);

}  // namespace tolvex
