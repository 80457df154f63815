#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// Reads a G-code file into NcLineList (which the caller has emptied), fills
// the job-tool list and the ignored-lines memo, smooths the corners and
// builds the preview. 0 after a complete load (also when the file does not
// exist); after a failed load the number of the tool of the last T word.
uint8_t LoadGcode(const std::string& fileName);

}  // namespace tolvex
