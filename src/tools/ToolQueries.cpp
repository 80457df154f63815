#include "tools/ToolQueries.h"

namespace tolvex {
namespace {

bool InTable(int tool) { return tool >= 0 && tool <= 64; }

StandInTools& DefaultTools() {
    static StandInTools tools;
    return tools;
}

ToolQueries* installed = nullptr;

}  // namespace

StandInTools::StandInTools() {
    feedOvr.fill(100);
    spinOvr.fill(100);
}

bool StandInTools::IsToolInMagazine(int tool) {
    if (tool == 0) return false;
    if (!magazineInUse) return true;
    return InTable(tool) && inMagazine[tool];
}

bool StandInTools::IsManualTool(int tool) { return InTable(tool) && tool > 0 && manual[tool]; }

void StandInTools::ClearJobTools() {
    jobToolCount = 0;
    for (auto& t : jobTools) t = JobTool{};
}

void StandInTools::AddJobTool(int tool, const std::string& name) {
    if (jobToolCount >= MaxJobTools) return;
    ++jobToolCount;
    jobTools[jobToolCount] = JobTool{tool, name};
}

int32_t StandInTools::ToolsFeedOvr(int tool) { return tool >= 1 && tool <= 64 ? feedOvr[tool] : 100; }

int32_t StandInTools::ToolsSpinOvr(int tool) { return tool >= 1 && tool <= 64 ? spinOvr[tool] : 100; }

long double StandInTools::StaticCorrection(int tool) {
    return InTable(tool) ? corrections[tool][0] + corrections[tool][1] : 0;
}

ToolQueries& Tools() { return installed ? *installed : DefaultTools(); }

void InstallToolQueries(ToolQueries* tools) { installed = tools; }

ToolQueriesScope::ToolQueriesScope(ToolQueries& tools) : previous_(installed) { installed = &tools; }

ToolQueriesScope::~ToolQueriesScope() { installed = previous_; }

}  // namespace tolvex
