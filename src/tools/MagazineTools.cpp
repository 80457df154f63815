/*
 * Answers the tool queries from the magazine record and the correction table, or by forwarding to
 * the free functions. The tool changes, the measurement reset and the cyclic check first look for
 * an installed function and fall back to changes_ when that member is empty. After a fallback tool
 * change the spindle's length correction is refreshed here; an installed change returns directly
 * and has to see to that itself.
 */
#include "tools/MagazineTools.h"

#include <utility>

#include "config/Glob.h"
#include "config/records/StaticCorrections.h"
#include "tools/JobTools.h"
#include "tools/ToolCorrections.h"

namespace tolvex {
namespace {

// Numbers outside this range, including 0 and negative ones, never index a table; each query gives
// its default for them.
bool InTable(int tool) { return tool >= 1 && tool <= MagazineSize; }
size_t At(int tool) { return static_cast<size_t>(tool); }

// Built at the first call, so an installation does not depend on the order in which globals are
// initialised.
TToolChanges& Changes() {
    static TToolChanges changes;
    return changes;
}

}  // namespace

// The namespace prefix reaches the free function; without it the member would call itself without
// end.
bool MagazineTools::IsToolInMagazine(int tool) { return tolvex::IsToolInMagazine(tool); }
bool MagazineTools::IsManualTool(int tool) { return tolvex::IsManualTool(tool); }
void MagazineTools::ClearJobTools() { tolvex::ClearJobTools(); }
void MagazineTools::AddJobTool(int tool, const std::string& name) { tolvex::AddJobTool(tool, name); }

int32_t MagazineTools::ToolsFeedOvr(int tool) {
    return InTable(tool) ? Glob.RVymenaNastroje.ToolsFeedOvr[At(tool)] : 100;
}

int32_t MagazineTools::ToolsSpinOvr(int tool) {
    return InTable(tool) ? Glob.RVymenaNastroje.ToolsSpinOvr[At(tool)] : 100;
}

long double MagazineTools::StaticCorrection(int tool) {
    return InTable(tool) ? StaticCorrections[At(tool)].Length + StaticCorrections[At(tool)].Second : 0;
}

void InstallToolChanges(TToolChanges changes) { Changes() = std::move(changes); }

bool MagazineTools::AutomaticToolChange(int tool) {
    if (Changes().AutomaticToolChange) return Changes().AutomaticToolChange(tool);
    const bool ok = changes_.AutomaticToolChange(tool);
    // Runs after the change, because the correction is looked up by AktTool, and runs whether or
    // not the change succeeded.
    SetToolLengthCorr();
    return ok;
}

bool MagazineTools::ManualToolChange(int tool) {
    if (Changes().ManualToolChange) return Changes().ManualToolChange(tool);
    const bool ok = changes_.ManualToolChange(tool);
    SetToolLengthCorr();
    return ok;
}

void MagazineTools::ResetLengthMeasurement(long double referenceZ) {
    if (Changes().ResetLengthMeasurement) return Changes().ResetLengthMeasurement(referenceZ);
    changes_.ResetLengthMeasurement(referenceZ);
}

bool MagazineTools::CycleToolCheck() {
    if (Changes().CycleToolCheck) return Changes().CycleToolCheck();
    return changes_.CycleToolCheck();
}

long double MagazineTools::ToolsMaxLive(int tool) {
    return InTable(tool) ? Glob.RVymenaNastroje.ToolsMaxLive[At(tool)] : 0;
}

void MagazineTools::AddToolUsedLive(int tool, long double mm) {
    if (InTable(tool)) Glob.RVymenaNastroje.ToolsUsedLive[At(tool)] += mm;
}

MagazineTools& TheMagazineTools() {
    static MagazineTools tools;
    return tools;
}

}  // namespace tolvex
