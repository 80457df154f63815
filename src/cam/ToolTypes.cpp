/*
 * Holds the global tool-type catalogue, resets it to the built-in entries and answers lookups by
 * index within its bounds.
 */
#include "cam/ToolTypes.h"

#include "base/Log.h"
#include "lang/ToolTypeNames.h"

namespace tolvex {

std::vector<TToolType> ToolTypes;
int32_t MillTypesCount = 0;

void SetBuiltInToolTypes() {
    // The highest index, not the count: with the nine built-in types it is 8, so loops up to it
    // must include it.
    MillTypesCount = ToolTypeCount - 1;
    ToolTypes.resize(ToolTypeCount);
    for (int i = 0; i < ToolTypeCount; ++i) {
        TToolType& t = ToolTypes[static_cast<size_t>(i)];
        t.TypeName = ToolTypeNames[static_cast<size_t>(i)];
        t.JobID = 0;
        t.GeoEna.fill(1);
        t.GeoVal.fill(-1.0L);
        t.TechEna.fill(1);
        t.TechVal.fill(-1.0L);
    }
}

void InitToolType() {
    SetBuiltInToolTypes();
    Log.AddSysLog("Sys:Init Tool types");
}

const TToolType* ToolTypeAt(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= ToolTypes.size()) return nullptr;
    return &ToolTypes[static_cast<size_t>(index)];
}

}  // namespace tolvex
