#pragma once
#include <string>
#include <vector>

#include "config/ToolLayerRecord.h"

namespace tolvex {

// Tool-geometry files (".geo" in the program's TOOL folder): the name,
// material, geometry and tool number of one tool, eight "key=value" lines.

std::string ToolGeoText(const TRTool& tool);
// The keys the file gives, over the record; other keys are ignored.
void ReadToolGeo(const std::vector<std::string>& lines, TRTool& tool);

// Into / from the tool layer n (1..64): logged; a missing file (also found in
// another letter case), a read or a write failure are logged and shown, and
// change nothing. True when done.
bool LoadToolGeo(const std::string& fileName, int n);
bool SaveToolGeo(const std::string& fileName, int n);

}  // namespace tolvex
