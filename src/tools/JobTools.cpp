/*
 * Decides whether a tool can be had from the magazine or the manual list, and collects the tools a
 * job uses. ClearJobTools empties the collection, each CheckLayerTool call may add its layer's
 * tool, and BuildManualToolList then filters the result into the missing tools. It must run after
 * the layers are checked, because it reads the list only once. The arrays are filled from index 1,
 * and slot 0 stays unused.
 */
#include "tools/JobTools.h"

#include <cstdlib>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/Operator.h"
#include "dialogs/MessageBox.h"
#include "base/MsgTable.h"
#include "config/StylePaths.h"

namespace tolvex {

std::array<RMissingTool, MagazineSize + 1> JobTools{};
int32_t JobToolCount = 0;
std::array<RMissingTool, MagazineSize + 1> MissingTools{};
int32_t MissingToolCount = 0;

namespace {

// With bySize the sign of an entry is dropped, so an entry of -12 matches tool 12; without it the
// two differ. Callers rule out tool 0 first, since an entry of 0 would match it.
bool Listed(const std::array<int32_t, MagazineSize + 1>& table, int tool, bool bySize) {
    for (size_t i = 1; i <= MagazineSize; ++i)
        if ((bySize ? std::abs(table[i]) : table[i]) == tool) return true;
    return false;
}

void ShowCycleStartDisabled() { Op().Show(Display::CycleStartDisabled, StylePicturePath("CycleStartBtn_disab48x48.bmp")); }

}  // namespace

bool IsToolInMagazine(int tool) {
    if (tool == 0) return false;
    if (!Glob.RVymenaNastroje.AutomatickaVymena) return true;
    return Listed(Glob.RVymenaNastroje.ToolsInMag, tool, false);
}

bool IsManualTool(int tool) {
    if (tool == 0) return false;
    if (!Glob.RVymenaNastroje.AutomatickaVymena) return true;
    return Listed(Glob.RVymenaNastroje.ToolsMan, tool, true);
}

void ClearJobTools() {
    JobToolCount = 0;
    JobTools.fill(RMissingTool{});
}

void AddJobTool(int tool, const std::string& name) {
    // The count is raised before the write, so this test keeps the index within 1..MagazineSize.
    // Duplicates are kept: a tool used by two layers takes two entries.
    if (JobToolCount >= MagazineSize) {
        Log.AddSysLog("Err:Job tool list full, T" + std::to_string(tool) + " not kept", 0);
        return;
    }
    ++JobToolCount;
    JobTools[static_cast<size_t>(JobToolCount)] = {tool, name};
}

void ClearMissingTools() {
    MissingToolCount = 0;
    MissingTools.fill(RMissingTool{});
}

void AddMissingTool(int tool, const std::string& name) {
    if (MissingToolCount > 0)
        for (size_t i = 1; i <= MagazineSize; ++i)
            if (MissingTools[i].Tool == tool) return;
    if (MissingToolCount >= MagazineSize) return;
    ++MissingToolCount;
    MissingTools[static_cast<size_t>(MissingToolCount)] = {tool, name};
}

// With an automatic changer, job tools 3, 5, 5 with 3 in the magazine and 5 in neither list give
// one missing entry, tool 5, and JobToolsAvailable becomes false.
void BuildManualToolList() {
    ClearMissingTools();
    for (int i = 1; i <= JobToolCount && i <= MagazineSize; ++i) {
        const RMissingTool& t = JobTools[static_cast<size_t>(i)];
        if (!IsToolInMagazine(t.Tool) && !IsManualTool(t.Tool)) AddMissingTool(t.Tool, t.Name);
    }
    JobToolsAvailable = MissingToolCount == 0;
}

bool CheckLayerTool(int layer, int toolNumber) {
    const bool automatic = Glob.RVymenaNastroje.AutomatickaVymena != 0;
    // A layer number outside the table gives an empty name instead of a read beyond the array.
    const std::string name = layer >= 1 && layer < LayerCount + 1 ? Glob.Layer[static_cast<size_t>(layer)].Name : "";
    // Recorded before the test for an automatic changer, so that a machine without one still lists
    // its tools when InputTClamp is set.
    if ((automatic || Glob.InputTClamp) && toolNumber > 0) AddJobTool(toolNumber, name);
    if (!automatic) return true;
    if (toolNumber == 0) {
        Log.AddSysLog("Err:No Tool number in layer T" + std::to_string(layer), 6049);
        ShowMsg(Msg(139) + std::to_string(layer) + " " + Msg(140), MkError, MbOk);
        ShowCycleStartDisabled();
        LayerToolsOk = false;
        BadToolLayer = layer;
        return false;
    }
    // A tool in neither list is logged and shown below, but the result stays true and LayerToolsOk
    // is untouched; false is kept for a layer without a tool number.
    if (IsToolInMagazine(toolNumber) || IsManualTool(toolNumber)) return true;
    Log.AddSysLog("Err:T" + std::to_string(layer) + " not in tool mag", 6002);
    ShowMsg(Msg(24) + std::to_string(toolNumber) + " " + Msg(112), MkError, MbOk);
    ShowCycleStartDisabled();
    return true;
}

}  // namespace tolvex
