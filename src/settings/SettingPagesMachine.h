#pragma once
#include <string>

#include "settings/SettingBinding.h"

namespace tolvex {

// The settings tables of the machine's pages: inputs, control inputs, hand
// wheel, spindles, outputs, mechanics and the A axis. `unit` is 0 for the
// main interpolator's sub-page, 1 and 2 for "Pomocná 1" and "Pomocná 2",
// whose controls and keys carry the suffix "2" and "3".

std::string UnitSuffix(int unit);

// "Vstupy": the three input grids, rows 1..16 the inputs 0..15, columns 2..6
// name, polarity, interrupt, critical, test. A mask bit shows "1" or "0";
// taking back sets a bit only for a cell that is exactly "1", and a name is
// cut to 20 characters. The grids can refuse nothing, so they are taken
// back outside the rows' dry pass.
constexpr int InputGridRows = 17;
constexpr int InputGridCols = 7;
const char* InputGridName(int unit);
void FillInputGrids(TConfigControls& controls);
void TakeInputGrid(int unit, const TConfigControls& controls);

// "Vstupy", main sub-page: the interrupt return; "MCS Z0" greys the WCS height.
const TSettingRows& InterruptRows();
void FillInterruptReturn(TConfigControls& controls);

const TSettingRows& ControlInputRows();  // "Ovládání": fixed-function inputs, user PLC inputs
const TSettingRows& MpgRows();           // "MPG"
const TSettingRows& SpindleRows(int unit);  // "Vřeteno"
const TSettingRows& OutputRows(int unit);   // "Výstupy"
const TSettingRows& OverrideRows();      // "Ovládání": override steps, each held within 1..10

// "Mechanika": the axis grid (rows 2.. X, Y, Z and, on the auxiliary units,
// A; columns 1..7), the axis-origin lists and the unit's edits.
constexpr int MechGridRowsMain = 5;
constexpr int MechGridRowsAux = 6;
constexpr int MechGridCols = 9;
const char* MechGridName(int unit);
// Ip1's A axis has a page of its own.
constexpr int MechAxes(int unit) { return unit == 0 ? 3 : 4; }
// The axis-origin list of a unit's axis ("Počátek osy", "Limita osy").
const char* OriginBoxName(int unit, int axis);
const TSettingRows& MechanicsRows(int unit);
// "Osa A": the A axis of Ip1, its grid's row 2 and the page's edits.
constexpr int AxisAGridRows = 3;
const TSettingRows& AxisARows();

// The jerk controls: only a main unit that answered and takes jerk has its
// jerk edit; the check box is never the operator's. A unit that cannot use
// jerk shows its box unchecked, so OK clears its UseJerk; while Ip1 is silent
// its jerk is not available and the box shows the record, which OK keeps.
// Writes no record: Cancel leaves every UseJerk as it was.
void FillJerk(TConfigControls& controls, bool ip1Answered);

// The values the take-back derives from the mechanics pages: the speed
// scales and lowest feeds (the file reader's rule), each Vmax held to what
// the unit's largest speed value gives at the axis's steps per mm (a zero
// steps value keeps Vmax and logs a Vmax above 0), and the default rapid
// feed held to the XY speed of Ip1.
void DeriveMechanics();
// VmaxA held to Ip1's largest speed value; AxisASlaved from the A axis's
// kind unless the main unit's version (the version box) names an IP41,
// whose A axis the unit itself decides.
void DeriveAxisA(const TConfigControls& controls);

// The headings of the grids and the items of these pages' lists that the
// opening computes (unit lists, dwell kinds, axis origins, PLC events).
void FillMachinePageItems(TConfigControls& controls);

}  // namespace tolvex
