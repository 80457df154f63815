#pragma once
#include <array>
#include <string>

#include "config/Glob.h"

namespace tolvex {

// A tool a job uses, or one that is nowhere to be found.
struct RMissingTool {
    int32_t Tool = 0;
    std::string Name;
};

// The tools the loaded job uses, 1..JobToolCount in the order found (run
// state, cleared by ClearJobTools), and the list of those that are neither
// in the magazine nor manual tools.
extern std::array<RMissingTool, MagazineSize + 1> JobTools;
extern int32_t JobToolCount;
extern std::array<RMissingTool, MagazineSize + 1> MissingTools;  // 1..MissingToolCount
extern int32_t MissingToolCount;

// The main window's cycle-start button shown disabled; the text is the
// path of its disabled picture (Display::CycleStartDisabled).

// False for 0; true for any other number without an automatic changer; with
// one, when a magazine place holds the tool.
bool IsToolInMagazine(int tool);
// As above, with the manual list (an entry counts by its number without the sign).
bool IsManualTool(int tool);

// Empties the job-tool list before a new job.
void ClearJobTools();
// Appends to the job-tool list; a tool beyond the list's 64 entries is not kept.
void AddJobTool(int tool, const std::string& name);
void ClearMissingTools();
// Appends unless the tool is already listed.
void AddMissingTool(int tool, const std::string& name);
// The missing-tool list from the job tools; sets JobToolsAvailable.
void BuildManualToolList();
// The check of layer 1..64 of a job before generation, with the layer's tool
// number: false (and LayerToolsOk cleared) when an automatic-change job's
// layer names no tool.
bool CheckLayerTool(int layer, int toolNumber);

}  // namespace tolvex
