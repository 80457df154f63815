#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tolvex {

// What the job readers, the extents, the preview and the job run ask of the
// tool area: magazine and manual-tool membership, the job-tool list, the
// per-tool feed and spindle overrides, the static length corrections, the
// tool changes of a running program and the tools' service life. The tool
// area installs its own implementation over its magazine record; until then
// the stand-in below answers from its own small tables.
class ToolQueries {
public:
    virtual ~ToolQueries() = default;
    // False for 0; otherwise true while the magazine table is not in use, else
    // when the number stands in the magazine table.
    virtual bool IsToolInMagazine(int tool) = 0;
    virtual bool IsManualTool(int tool) = 0;
    // The job-tool list of the magazine record (room for 64 entries).
    virtual void ClearJobTools() = 0;
    virtual void AddJobTool(int tool, const std::string& name) = 0;
    // Feed and spindle override of tools 1..64, in percent (100 for others).
    virtual int32_t ToolsFeedOvr(int tool) = 0;
    virtual int32_t ToolsSpinOvr(int tool) = 0;
    // Static length correction of tools 0..64: the sum of the entry's two
    // values (0 for other numbers).
    virtual long double StaticCorrection(int tool) = 0;

    // The tool changes of a running program; SpindleTool.AktTool is the tool in the
    // spindle afterwards. False when the change failed.
    virtual bool AutomaticToolChange(int tool) = 0;
    virtual bool ManualToolChange(int tool) = 0;
    // A new job: the manual change's length measurement starts afresh from
    // the reference height (machine Z, mm).
    virtual void ResetLengthMeasurement(long double referenceZ) = 0;
    // The cyclic tool check at the end of a program; false when it failed.
    virtual bool CycleToolCheck() = 0;
    // Service life of tools 1..64: the allowed path length (mm, 0 none) and
    // the path cut so far.
    virtual long double ToolsMaxLive(int tool) = 0;
    virtual void AddToolUsedLive(int tool, long double mm) = 0;
};

// The tables of the stand-in; tests fill them directly.
class StandInTools : public ToolQueries {
public:
    static constexpr int MaxJobTools = 64;
    struct JobTool {
        int tool = 0;
        std::string name;
    };

    StandInTools();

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

    bool magazineInUse = false;
    std::array<bool, 65> inMagazine{};  // by tool number
    std::array<bool, 65> manual{};
    int jobToolCount = 0;
    std::array<JobTool, MaxJobTools + 1> jobTools{};  // 1..64
    std::array<int32_t, 65> feedOvr{};
    std::array<int32_t, 65> spinOvr{};
    std::array<std::array<long double, 2>, 65> corrections{};
    // The changes asked for (negative: manual), each putting the tool into
    // the spindle; a number in `failingChanges` fails once instead.
    std::vector<int> changes;
    std::vector<int> failingChanges;
    int lengthResets = 0;
    int cycleChecks = 0;
    std::array<long double, 65> maxLive{};
    std::array<long double, 65> usedLive{};
};

// The installed tool queries (the stand-in until the tool area installs its own).
ToolQueries& Tools();
void InstallToolQueries(ToolQueries* tools);

// Installs tool queries for the lifetime of the scope, then puts back the ones before.
class ToolQueriesScope {
public:
    explicit ToolQueriesScope(ToolQueries& tools);
    ~ToolQueriesScope();
    ToolQueriesScope(const ToolQueriesScope&) = delete;
    ToolQueriesScope& operator=(const ToolQueriesScope&) = delete;

private:
    ToolQueries* previous_;
};

}  // namespace tolvex
