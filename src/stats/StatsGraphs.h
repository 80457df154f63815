#pragma once
#include <string>

#include "stats/GraphCanvas.h"
#include "stats/StatsRecord.h"

namespace tolvex {

// The bar graphs of the statistics dialog: the homing history of one axis
// and the spindle speeds. The newest entry is drawn at the right edge.

struct HomingGraphLabels {
    std::string DataRange;  // LbRefDataRange
    std::string RefCnt;     // LbRefCnt2
    std::string MaxDist, MinDist, MaxSum, MinSum;
};

// Axis 0..3 (X..A) of one interpolator's homing record. `filter`: a travel
// above it is drawn but does not widen the scale.
HomingGraphLabels DrawAxisHistory(GraphCanvas& canvas, const TRstatistic& r, const TRMeaStat& m, int axis,
                                  long double filter);

struct SpindleGraphLabels {
    std::string DataRange;  // LbSpinDataRange
    std::string StartCw, StartCcw, MaxSpeed, MinSpeed;
};

SpindleGraphLabels DrawSpindleGraph(GraphCanvas& canvas, const TRstatistic& r);

// The homing graph's filter from its edit: a number above 0, else false.
bool RefFilterFromText(const std::string& text, long double& filter);

}  // namespace tolvex
