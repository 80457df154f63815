#pragma once
#include <string>
#include <vector>

#include "stats/StatsRecord.h"

namespace tolvex {

// The statistics file Int/<name>-<controller id>: a header and the sections
// [SYSTEM] .. [ERRORS] of key lines and lists.

// The whole file as it is written, lines ended by CR LF.
std::string StatisticText(const TRstatistic& r);

// Writes the file through a temporary one beside it, after a ".bak" copy of
// the previous one, so that a failed save leaves the previous file whole.
// A failure is logged with code 5106 and shown with message 322.
bool SaveStatistic(const TRstatistic& r, const std::string& fileName);

// Reads the file into the record; first brings the arrays to the capacities
// in force. A missing file is logged (5005) and leaves the record as it is.
// A damaged number keeps its field; a damaged error section and a file that
// cannot be read or holds an unreadable date are logged and shown (the line
// and its cause in the log); what was read before stays.
void ReadStatistic(TRstatistic& r, const std::string& fileName);
// The reading itself, on the file's lines.
void ReadStatisticLines(TRstatistic& r, const std::vector<std::string>& lines);

}  // namespace tolvex
