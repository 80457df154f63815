#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "base/AxisTypes.h"

namespace tolvex {

// One entry of the tool table as the PLC's TOOL variables see it.
struct TPlcToolEntry {
    std::string Name;
    long double DiaLow = 0;
    long double DiaHigh = 0;
    long double EdgeLength = 0;
    long double EdgeAngle = 0;
};

// What the PLC variables read and write of areas that keep their own records:
// the tool manager (current, last and reference tool), the tool table, the
// magazine's current place, the spindle limits and the coordinate ranges.
// Those areas install their own implementation; until then the stand-in
// below keeps plain values.
class PlcToolData {
public:
    virtual ~PlcToolData() = default;
    // Negative numbers are manual tools.
    virtual int AktTool() = 0;
    virtual void SetAktTool(int tool) = 0;
    virtual int LastTool() = 0;
    virtual void SetLastTool(int tool) = 0;
    virtual void SetRefTool(int tool) = 0;
    // The table entry of tool 1..64; an empty entry for other numbers.
    virtual TPlcToolEntry Tool(int tool) = 0;
    virtual void SetTool(int tool, const TPlcToolEntry& entry) = 0;
    // The magazine place the magazine stands at (where a turn starts from).
    virtual int MagazinePlace() = 0;
    virtual void SetMagazinePlace(int place) = 0;
    // Places the magazine has (at most 64).
    virtual int MagazinePlaces() = 0;
    // Spindle 1 speeds in rpm: the minimum, the maximum and the current one.
    enum class Rpm { Min, Max, Akt };
    virtual void SetSpindleRpm(Rpm which, int32_t rpm) = 0;
    virtual long double RapidSpeed() = 0;
    virtual void SetRapidSpeed(long double speed) = 0;
    // Machine and work coordinate ranges.
    virtual AxisPos4 McsMin() = 0;
    virtual AxisPos4 McsMax() = 0;
    virtual AxisPos4 WcsMin() = 0;
    virtual AxisPos4 WcsMax() = 0;
    // The tool-button input of the control panel.
    virtual int ToolButtonNum() = 0;
    virtual void SetToolButtonNum(int num) = 0;
    virtual int ToolButtonAdr() = 0;
};

class StandInPlcToolData final : public PlcToolData {
public:
    int AktTool() override { return aktTool; }
    void SetAktTool(int tool) override { aktTool = tool; }
    int LastTool() override { return lastTool; }
    void SetLastTool(int tool) override { lastTool = tool; }
    void SetRefTool(int tool) override { refTool = tool; }
    TPlcToolEntry Tool(int tool) override;
    void SetTool(int tool, const TPlcToolEntry& entry) override;
    int MagazinePlace() override { return magazinePlace; }
    void SetMagazinePlace(int place) override { magazinePlace = place; }
    int MagazinePlaces() override { return magazinePlaces; }
    void SetSpindleRpm(Rpm which, int32_t rpm) override;
    long double RapidSpeed() override { return rapidSpeed; }
    void SetRapidSpeed(long double speed) override { rapidSpeed = speed; }
    AxisPos4 McsMin() override { return mcsMin; }
    AxisPos4 McsMax() override { return mcsMax; }
    AxisPos4 WcsMin() override { return wcsMin; }
    AxisPos4 WcsMax() override { return wcsMax; }
    int ToolButtonNum() override { return toolButtonNum; }
    void SetToolButtonNum(int num) override { toolButtonNum = num; }
    int ToolButtonAdr() override { return toolButtonAdr; }

    int aktTool = 0;
    int lastTool = 0;
    int refTool = 0;
    std::array<TPlcToolEntry, 65> tools{};  // 1..64
    int magazinePlace = 0;
    int magazinePlaces = 64;
    int32_t minRpm = 0, maxRpm = 0, aktRpm = 0;
    long double rapidSpeed = 0;
    AxisPos4 mcsMin, mcsMax, wcsMin, wcsMax;
    int toolButtonNum = 0;
    int toolButtonAdr = 0;
};

// The program's tool data, read and written in place: the tools and the
// magazine place of Glob (a change of the current tool sets the spindle
// tool's length correction), the tool table from the tool layers (name,
// diameters, edge length and tip angle of Glob.RTool), the rapid speed from
// the job's set values, the spindle limits of spindle 1, the commanded
// speed, and the job's extents as the coordinate ranges. The configuration
// has no tool-button input, so its number stays a plain value.
class ProgramPlcToolData final : public PlcToolData {
public:
    int AktTool() override;
    void SetAktTool(int tool) override;
    int LastTool() override;
    void SetLastTool(int tool) override;
    void SetRefTool(int tool) override;
    TPlcToolEntry Tool(int tool) override;
    void SetTool(int tool, const TPlcToolEntry& entry) override;
    int MagazinePlace() override;
    void SetMagazinePlace(int place) override;
    int MagazinePlaces() override;
    void SetSpindleRpm(Rpm which, int32_t rpm) override;
    long double RapidSpeed() override;
    void SetRapidSpeed(long double speed) override;
    AxisPos4 McsMin() override;
    AxisPos4 McsMax() override;
    AxisPos4 WcsMin() override;
    AxisPos4 WcsMax() override;
    int ToolButtonNum() override { return toolButtonNum; }
    void SetToolButtonNum(int num) override { toolButtonNum = num; }
    int ToolButtonAdr() override { return 0; }

    int toolButtonNum = 0;
};
ProgramPlcToolData& TheProgramPlcToolData();

// The installed tool data (the stand-in until the wiring installs the program's).
PlcToolData& PlcTools();
void InstallPlcToolData(PlcToolData* data);

// ToolMagazinePlace: the 1-based first magazine place holding the tool; 0
// for tool 0 and for a tool no place holds.
int ToolMagazinePlace(int tool);
// Places to turn from the magazine's current place to the current tool's.
int MagazineStepsToTool();

// The TOOL values of the current and last tool.
int PlcToolAktNum();
int PlcToolAktPos();
int PlcToolLastNum();
int PlcToolLastPos();
long double PlcToolEdgeAngle();
long double PlcToolEdgeLength();
long double PlcToolDiaLow();
long double PlcToolDiaHigh();
std::string PlcToolName();

}  // namespace tolvex
