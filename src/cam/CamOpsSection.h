#pragma once
#include <string>
#include <vector>

namespace tolvex {

// The "CAMOPLIST" section: the drawing's CAM operations, seven lines each.
// Its section names and keys are compared in upper case.

void WriteCamOpsSection(std::string& out);

// Adds the section's operations to the table from index Count on. An
// operation beyond the table's 100 is refused with a log line; an "OpPar"
// line with fewer than 25 items ends the section uncounted.
void ReadCamOpsSection(const std::vector<std::string>& lines);

}  // namespace tolvex
