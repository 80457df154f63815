/*
 * Answers the tool questions from in-memory tables until another implementation is installed, and
 * routes callers to whichever is current. Tools() looks at one shared pointer on each call, so an
 * installation takes effect at the next call, while a reference obtained earlier still leads to
 * the old object.
 */
#include "tools/ToolQueries.h"

#include "config/Glob.h"
#include "tools/SpindleTool.h"

namespace tolvex {
namespace {

bool InTable(int tool) { return tool >= 0 && tool <= 64; }

StandInTools& DefaultTools() {
    static StandInTools tools;
    return tools;
}

// Not owned: an installed object must outlive its installation. Null selects the built-in tables.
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
    // The count is raised before it is used as the index, so the first entry lands at 1 and entry
    // 0 stays unused; the 65th call is dropped above.
    jobTools[jobToolCount] = JobTool{tool, name};
}

int32_t StandInTools::ToolsFeedOvr(int tool) { return tool >= 1 && tool <= 64 ? feedOvr[tool] : 100; }

int32_t StandInTools::ToolsSpinOvr(int tool) { return tool >= 1 && tool <= 64 ? spinOvr[tool] : 100; }

long double StandInTools::StaticCorrection(int tool) {
    return InTable(tool) ? corrections[tool][0] + corrections[tool][1] : 0;
}

namespace {

// The request is recorded even when it fails, and a failure leaves SpindleTool.AktTool alone. With
// -7 in failingChanges, the first manual change to tool 7 fails and uses up that entry; the next
// succeeds.
bool TakeChange(StandInTools& t, int tool, int record) {
    t.changes.push_back(record);
    for (auto it = t.failingChanges.begin(); it != t.failingChanges.end(); ++it)
        if (*it == record) {
            t.failingChanges.erase(it);
            return false;
        }
    SpindleTool.AktTool = tool;
    return true;
}

}  // namespace

bool StandInTools::AutomaticToolChange(int tool) { return TakeChange(*this, tool, tool); }

bool StandInTools::ManualToolChange(int tool) { return TakeChange(*this, tool, -tool); }

void StandInTools::ResetLengthMeasurement(long double) { ++lengthResets; }

bool StandInTools::CycleToolCheck() {
    ++cycleChecks;
    return true;
}

long double StandInTools::ToolsMaxLive(int tool) { return tool >= 1 && tool <= 64 ? maxLive[tool] : 0; }

void StandInTools::AddToolUsedLive(int tool, long double mm) {
    if (tool >= 1 && tool <= 64) usedLive[tool] += mm;
}

ToolQueries& Tools() { return installed ? *installed : DefaultTools(); }

void InstallToolQueries(ToolQueries* tools) { installed = tools; }

// The old pointer is saved before the body replaces it, so nested scopes must end in reverse
// order.
ToolQueriesScope::ToolQueriesScope(ToolQueries& tools) : previous_(installed) { installed = &tools; }

ToolQueriesScope::~ToolQueriesScope() { installed = previous_; }

}  // namespace tolvex
