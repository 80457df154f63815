#pragma once
#include <array>
#include <string>
#include <vector>

#include "config/records/AioUnits.h"

namespace tolvex {

// The linearisation table file (.ylt): the set points of one analog input,
// one line "  LinPt<index>=<value>" per set point under a comment header.
// Name, units, thresholds and the table itself are not part of it.
using TLinPoints = std::array<long double, LinTableSize>;

constexpr const char* LinTableHeader = ";Yarvil Linearization Table file";

// The file's text for the set points (entries above LinNoPoint), in rising
// index order, every line ending with CR LF.
std::string LinTableText(const TLinPoints& points);

// Reads the lines of a table file into `points` (which the caller unset
// first). Lines without "LinPt" (in that case) are comments; a later line for
// an index wins. A line whose index is no number from 0 to 1000, or whose
// value is no finite number, ends the reading (logged with `file`, 5203 or
// 5204); what was read before it stays. False when the reading broke off.
bool ReadLinTableLines(const std::vector<std::string>& lines, TLinPoints& points, const std::string& file);

// Every point unset, then the file's points. A file that cannot be read
// leaves the points as they were and shows message 347 with its name.
bool LoadLinTable(const std::string& file, TLinPoints& points);
// Writes the points' file; a failure is logged (5165) and shows message 372.
bool SaveLinTable(const std::string& file, const TLinPoints& points);

}  // namespace tolvex
