#pragma once
#include <array>
#include <string>

#include "job/geometry/Entities.h"
#include "job/program/NcLines.h"

namespace tolvex {

// Path lengths and the machining-time estimate of the loaded job, per layer
// (a drawing, from its objects and the layers' tool records) or per tool
// (an NC program, from its lines). Lengths in mm, times in seconds, feeds
// in mm/s.
struct PathSums {
    long double length = 0;  // cutting path
    long double plunge = 0;
    long double cutting = 0;
    long double rapid = 0;
    long double dwell = 0;

    long double Total() const { return plunge + cutting + rapid + dwell; }
};

// The estimate as the time-estimate window shows it: rows 2..65 are layers
// (tools) 1..64, columns 1..6 length, plunge, feed, rapid, dwell and sum
// time (times in minutes); the sum row holds the job's totals.
constexpr int LengthGridRows = 66;
constexpr int LengthGridCols = 7;
// Members left without braces: clang 14 with the sanitizers overflows its
// stack on a braced initializer of this many strings.
struct TLengthGrids {
    std::array<std::array<std::string, LengthGridCols>, LengthGridRows> StrGrid;
    std::array<std::string, LengthGridCols> StrGridSum;
};
extern TLengthGrids LengthGrids;

// The grids' headings, which the language file may replace.
struct TLengthTexts {
    std::string StrLayers = "Hladina", StrLengths = "Délky", StrEngages = "Zápichy", StrWorkFeeds = "Posuvy",
                StrRapidFeeds = "Rychloposuvy", StrDwells = "Prodlevy", StrSum = "Součet", StrLengthUnits = " (mm)",
                StrTimeUnits = " (min)";
};
extern TLengthTexts LengthTexts;

// One layer of the drawing's view list (exploded, sorted by layer).
PathSums SumDrawingLayer(int layer, const EntityRecord* head);
// Tools 0..64 of an NC program; tool 0 holds the moves before the first T word.
std::array<PathSums, 65> SumNcProgram(const NcLines& program);

// A cell: three decimals, at least 9 characters, empty at 1e-6 or less.
std::string FormatLengthCell(long double value);

// Computes the estimate of the loaded job into LengthGrids (the drawing when
// one is loaded, else NcLineList), logged with the time it took. A failure
// logs 3003 and shows message 308; the cells written stay.
void LengthFormFill();

// The time-estimate window, TLengthDialog: its showing computes the
// estimate (activity mode 11), OK and closing are logged.
constexpr const char* LengthDialogTitle = "Délky drah, předpokládané časy obrobení";
constexpr int UiLengthDialog = 11;
void LengthDialogShow();
void LengthDialogOk();
void LengthDialogClose();

// The running-job display's reading: a tool's estimate and the job's, in
// minutes, trimmed ("" when the cell is empty).
std::string ToolEstimateText(int tool);
std::string TotalEstimateText();

}  // namespace tolvex
