#pragma once
#include <array>
#include <string>
#include <vector>

#include "stats/GraphCanvas.h"
#include "stats/StatsRecord.h"

namespace tolvex {

// The independent Z unit's settings the traces are drawn with (the
// configuration's, handed in by the form so that stats needs no config).
struct IndepZGraphSettings {
    int InPeriod = 0;         // sampling period, ms: pixels per sample at divisor 1
    long double Limit = 0;    // travel, mm
    long double RegMax = 0;   // mm/s
    long double RegStart = 0; // mm/s
};

// The five images, in this order: torch, contact, calibration, up/down,
// position and speeds.
constexpr int kIndepZImages = 5;
constexpr int kIndepZLevelHeight = 50;
constexpr int kIndepZSpeedHeight = 162;

struct IndepZGraphs {
    bool statsOff = false;  // only "Statistika není zapnuta" and black images
    int width = 0;          // > 0: the images' new width
    std::array<GraphCanvas, kIndepZImages> images;
    std::string Pos0, PosLim, SpdSetMax, SpdSetMin, SpdCalcMax, SpdCalcMin;
};

// `width`: the images' width as the form has them; `divisor` >= 1.
IndepZGraphs DrawIndepZGraphs(const TRstatistic& r, const IndepZGraphSettings& s, int divisor, int width);

// The zoom buttons of the traces: "+" one pixel step wider (divisor − 1,
// at least 1), "-" narrower. The result is the new divisor; "+" stays
// enabled while it is above 1.
int IndepZoomIn(int divisor);
int IndepZoomOut(int divisor);
bool IndepZoomInEnabled(int divisor);

// The probe characteristics list: one item per listed entry (a spread
// series "<name>/S0", "/S1" ... once under its common name).
struct ProbeListItem {
    std::string text;
    int entry = 0;  // the ProbeChars entry the item stands for
};
std::vector<ProbeListItem> ProbeListItems(const TRstatistic& r);

struct ProbePlotLabels {
    std::string MinErr, MaxErr, Scale;
};
constexpr int kProbePlotSize = 420;
// The polar plot of the checked entries (ProbeChars indexes).
ProbePlotLabels DrawProbeCharPlot(GraphCanvas& canvas, const TRstatistic& r, const std::vector<int>& checked,
                                  long double zoomOffset);

// One zoom step of the plot (0.005 mm per division); a step that would leave
// the plot without a positive scale is not taken.
long double ProbeZoomStep(const TRstatistic& r, const std::vector<int>& checked, long double offset, bool zoomIn);

// "Smazat": removes the entry (a spread series with all its members); the
// entries after it move down and the freed places at the end are empty.
void DeleteProbeChar(TRstatistic& r, int entry);

}  // namespace tolvex
