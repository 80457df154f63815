#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "stats/StatsRecord.h"

namespace tolvex {

// The statistics dialog ("Statistiky"): nine pages over Rstatistic, shown
// modally. The main window's menu item asks it through ShowStatsDialog.
constexpr const char* StatsDialogName = "TStatsDialog";
// Shows the dialog; the activity mode is the one before afterwards.
void ShowStatsDialog();

// The showing (log, activity mode, the probe zoom back to 0) and the closing.
void StatsDialogShown();
void StatsDialogClosed();

constexpr int kStatsPageCount = 9;

// What the dialog keeps between its showings.
struct TStatsDialogView {
    long double RefGraphFilter = 10;  // mm: larger homing travels do not widen the scale
    int IndepZoomDivisor = 5;
    long double ProbeZoomOffset = 0;  // mm, back to 0 at every showing
    int ActivePage = 0;
};
extern TStatsDialogView StatsDialogView;
extern const std::array<const char*, kStatsPageCount> StatsPageCaptions;

// An accumulated time as a time of day: the fraction of a day of its
// magnitude, whole days left out ("hh:mm:ss").
std::string StatsTimeText(double days);
// A date number as "dd.mm.yyyy", "dd.mm.yyyy hh:mm:ss" with the time.
std::string StatsDateText(double stamp);
std::string StatsDateTimeText(double stamp);
std::string StatsClockText(double stamp);

// A value label of the pages "Systém", "Výstupy", "Osy", "Reference" and
// "Vřeteno" by its name, computed at `now`.
using StatsLabels = std::map<std::string, std::string>;
StatsLabels StatsPageLabels(const TRstatistic& r, double now);

// The page "Výstupy" row by row: caption, the counter's and the time's label.
struct StatsOutputRow {
    std::string caption, startLabel, timeLabel;
};
const std::vector<StatsOutputRow>& StatsOutputRows();

// The tool grid's orders, by the sort buttons.
enum class ToolOrder { Number, Changes, Position, Measurement };
// Rows 1..64: "T" + tool, unloads, new-tool counts, measurements; a higher
// count first, equal counts in tool order.
std::vector<std::array<std::string, 4>> ToolUseRows(const TRstatistic& r, ToolOrder order);

// The error ring oldest first (by time, wherever the ring has wrapped):
// date and time, code, text without "Err:".
std::vector<std::array<std::string, 3>> ErrorListRows(const TRstatistic& r);

}  // namespace tolvex
