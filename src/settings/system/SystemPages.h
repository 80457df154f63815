#pragma once
#include <string>
#include <vector>

#include "settings/SettingBinding.h"

namespace tolvex {

// The settings of the pages "Digital I/O", "YKC" (the main unit's stepper
// drivers), the PLC's "Nastavení" and "Ostatní" with its four sub-pages,
// and where the two passes walk them. The "Ostatní" settings are filled and
// taken back in the steps their neighbours are: a few with the first pages,
// the machine's kind after the mechanics, the tool pages' own after the
// tool pages, the rest last.

// --- "Digital I/O" ----------------------------------------------------------
// The input grid of DIO unit 1..3: rows 1..16 the inputs 0..15, columns 2..6
// name, polarity, alarm 1, alarm 2, test. Taking back clears the unit's
// four masks and sets a bit only for a cell that is exactly "1"; names are
// cut to 20 characters.
constexpr int DioGridRows = 17;
constexpr int DioGridCols = 7;
const char* DioGridName(int unit);
void FillDioGrids(TConfigControls& controls);
void TakeDioGrids(const TConfigControls& controls);
// The output-use list of output 0..7 of unit 1..3 ("CBoxOut<j>_IO<n>"): its
// items are the DIO function names, so a position is the function number;
// no selection keeps the output's function.
std::string DioOutputBox(int unit, int output);
const TSettingRows& DioOutputRows();
// "Nastavení": clamp, lubrication, A-axis brake, the slave motors' disable
// outputs. A slave reference input shows "N" for 255 (none), and "N" or "n"
// stores 255.
const TSettingRows& DioSettingRows();

// --- "YKC" ------------------------------------------------------------------
const TSettingRows& DriverRows();

// --- "PLC", "Nastavení" -----------------------------------------------------
const TSettingRows& PlcSettingRows();

// --- "Ostatní" --------------------------------------------------------------
// The switches filled and taken back with the general pages.
const TSettingRows& OtherEarlyRows();
// "Systémové 1": the machine's kind, taken back after the mechanics (the
// independent Z axis reads XYOnlyMachine).
const TSettingRows& MachineKindRows();
// The tool pages' settings that stand on "Ostatní": the speed mode, the
// probe's failure lists, the magazine-status addresses (4 characters), the
// fixed sensor's measuring values and its warning.
const TSettingRows& OtherToolRows();
// The work-offset mode, taken back before the main window's menus follow it.
const TSettingRows& RefOffsetRows();
// Everything else of "Ostatní", the statistics counts, the cyclic tool check
// and the movable sensor's position switch of "Sensory".
const TSettingRows& OtherRows();

// The lists and grid headings the opening writes.
void FillSystemPageItems(TConfigControls& controls);

// The filling's steps: the DIO pages (then, once the start-up is done, the
// DIO and AIO units set up again), and the drivers, the PLC settings and
// "Ostatní". A restart switch the filling turns over shows the restart
// notice as the operator's click would.
void FillDioPages(TConfigControls& controls);
void FillLaterPages(TConfigControls& controls);

// The pass back's step after the tool pages: the DIO pages, then (not in a
// dry pass) the DIO and AIO units set up from them; the drivers; the PLC
// settings; then the main window's menus follow the changer and the
// work-offset mode.
void TakeDioDriverPlcPages(const TConfigControls& controls, std::vector<std::string>& refused, bool dry);

// The menus' flags as the main window's step takes them:
// "magazine;refoffsets;corrections", each "0" or "1".
std::string MenuFlags();

}  // namespace tolvex
