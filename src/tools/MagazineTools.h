#pragma once
#include "tools/ToolQueries.h"

namespace tolvex {

// The tool queries over the magazine record in Glob and the correction
// tables. The tool changes of a running program and the cyclic check are
// not built yet: they keep the stand-in's behaviour (the tool goes into the
// spindle, the check passes), with the spindle tool's length correction
// following the tool.
class MagazineTools final : public ToolQueries {
public:
    bool IsToolInMagazine(int tool) override;
    bool IsManualTool(int tool) override;
    void ClearJobTools() override;
    void AddJobTool(int tool, const std::string& name) override;
    int32_t ToolsFeedOvr(int tool) override;
    int32_t ToolsSpinOvr(int tool) override;
    long double StaticCorrection(int tool) override;
    bool AutomaticToolChange(int tool) override;
    bool ManualToolChange(int tool) override;
    void ResetLengthMeasurement(long double referenceZ) override;
    bool CycleToolCheck() override;
    long double ToolsMaxLive(int tool) override;
    void AddToolUsedLive(int tool, long double mm) override;

private:
    StandInTools changes_;
};

// The program's one instance.
MagazineTools& TheMagazineTools();

}  // namespace tolvex
