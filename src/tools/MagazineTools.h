#pragma once
#include <functional>

#include "tools/ToolQueries.h"

namespace tolvex {

// The tool changes of a running program, the new job's reset of the length
// measurement and the cyclic check move the machine, which the tool area may
// not include: the machine core's are installed by the program's wiring.
// A member left empty keeps the stand-in's behaviour (the tool goes into the
// spindle with its length correction, the check passes).
struct TToolChanges {
    std::function<bool(int tool)> AutomaticToolChange;
    std::function<bool(int tool)> ManualToolChange;
    std::function<void(long double referenceZ)> ResetLengthMeasurement;
    std::function<bool()> CycleToolCheck;
};
// An empty record puts the stand-ins back.
void InstallToolChanges(TToolChanges changes);

// The tool queries over the magazine record in Glob and the correction
// tables, with the tool changes installed above.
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
