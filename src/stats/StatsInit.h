#pragma once
#include <string>
#include <vector>

#include "stats/StatsRecord.h"

namespace tolvex {

// The keys of Outputs, in the order the statistics file writes them.
const std::vector<std::string>& StatsOutputKeys();

// Resets the whole record but its capacities and UseIndepZStat, and sizes
// the arrays from the capacities in force. A failure (memory) is logged with
// code 3030 and shown with message 320; the record stays as far as it was
// reset.
void InitStatistic(TRstatistic& r, double now);

// Brings every array to the length its capacity now asks for (the
// configuration file is read after InitStatistic): entries that stay keep
// their values, new ones are as InitStatistic leaves them. A capacity below
// 0 counts as 0. False when the memory could not be had.
bool SizeStatisticArrays(TRstatistic& r);

// Empties one probe characteristic; SpreadCnt and the points stay.
void ClearProbeChar(TRstatistic& r, int index);

}  // namespace tolvex
