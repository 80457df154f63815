/*
 * Builds the path under ProgDir from the statistics name and the controller id, filtered through
 * FileNamePart.
 */
#include "mainwindow/common/StatisticsFile.h"

#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "stats/StatsRecord.h"

namespace tolvex {

std::string StatisticsFile() { return Glob.ProgDir + "Int/" + Rstatistic.StatName + "-" + FileNamePart(Glob.ControllerId); }

}  // namespace tolvex
