#include "plc/PlcToolData.h"

#include <algorithm>
#include <cstdlib>

#include "base/Log.h"
#include "cam/JobSetValues.h"
#include "config/Glob.h"
#include "machine/io/SpindleControl.h"
#include "tools/SpindleTool.h"
#include "tools/ToolCorrections.h"
#include "job/program/LoadedJob.h"
#include "machine/ToolChangeRun.h"

namespace tolvex {
namespace {

StandInPlcToolData& StandIn() {
    static StandInPlcToolData standIn;
    return standIn;
}

PlcToolData* installed = nullptr;

// Tool data come from the entry of the tool number without its sign: a
// manual tool reads the table like its magazine twin.
TPlcToolEntry AktEntry() {
    const int tool = PlcTools().AktTool();
    if (tool == 0) return {};
    return PlcTools().Tool(std::abs(tool));
}

}  // namespace

TPlcToolEntry StandInPlcToolData::Tool(int tool) {
    if (tool < 1 || tool > 64) return {};
    return tools[static_cast<size_t>(tool)];
}

void StandInPlcToolData::SetTool(int tool, const TPlcToolEntry& entry) {
    if (tool >= 1 && tool <= 64) tools[static_cast<size_t>(tool)] = entry;
}

void StandInPlcToolData::SetSpindleRpm(Rpm which, int32_t rpm) {
    (which == Rpm::Min ? minRpm : which == Rpm::Max ? maxRpm : aktRpm) = rpm;
}

int ProgramPlcToolData::AktTool() { return SpindleTool.AktTool; }

void ProgramPlcToolData::SetAktTool(int tool) {
    // Store the number first: SetToolLengthCorr takes no argument and can learn of the new tool
    // only from global state.
    SpindleTool.AktTool = tool;
    SetToolLengthCorr();
}

int ProgramPlcToolData::LastTool() { return SpindleTool.LastTool; }
void ProgramPlcToolData::SetLastTool(int tool) { SpindleTool.LastTool = tool; }
void ProgramPlcToolData::SetRefTool(int tool) { SpindleTool.RefTool = tool; }

TPlcToolEntry ProgramPlcToolData::Tool(int tool) {
    if (tool < 1 || tool > ToolLayerCount) return {};
    const TRTool& t = Glob.RTool[static_cast<size_t>(tool)];
    // Filled by position, so the order must follow TPlcToolEntry; swapped long doubles would still
    // compile.
    return {t.JmNastroje, t.SpodniPrumer, t.HorniPrumer, t.DelkaBritu, t.UhelSpicky};
}

void ProgramPlcToolData::SetTool(int tool, const TPlcToolEntry& entry) {
    if (tool < 1 || tool > ToolLayerCount) return;
    TRTool& t = Glob.RTool[static_cast<size_t>(tool)];
    t.JmNastroje = entry.Name;
    t.SpodniPrumer = entry.DiaLow;
    t.HorniPrumer = entry.DiaHigh;
    t.DelkaBritu = entry.EdgeLength;
    t.UhelSpicky = entry.EdgeAngle;
}

int ProgramPlcToolData::MagazinePlace() { return ToolChangeRun.ToolLastPos; }
void ProgramPlcToolData::SetMagazinePlace(int place) { ToolChangeRun.ToolLastPos = place; }
int ProgramPlcToolData::MagazinePlaces() { return Glob.MaxToolPos; }

void ProgramPlcToolData::SetSpindleRpm(Rpm which, int32_t rpm) {
    switch (which) {
        case Rpm::Min: Glob.RVreteno[0].MinOtacky = rpm; break;
        case Rpm::Max: Glob.RVreteno[0].MaxOtacky = rpm; break;
        case Rpm::Akt: SpindleSpeed = rpm; break;
    }
}

long double ProgramPlcToolData::RapidSpeed() { return SetValues.Rychloposuv; }
void ProgramPlcToolData::SetRapidSpeed(long double speed) { SetValues.Rychloposuv = speed; }
AxisPos4 ProgramPlcToolData::McsMin() { return LoadedJob.ExtentsMcsMin; }
AxisPos4 ProgramPlcToolData::McsMax() { return LoadedJob.ExtentsMcsMax; }
AxisPos4 ProgramPlcToolData::WcsMin() { return LoadedJob.ExtentsWcsMin; }
AxisPos4 ProgramPlcToolData::WcsMax() { return LoadedJob.ExtentsWcsMax; }

ProgramPlcToolData& TheProgramPlcToolData() {
    static ProgramPlcToolData data;
    return data;
}

PlcToolData& PlcTools() { return installed ? *installed : StandIn(); }
void InstallPlcToolData(PlcToolData* data) { installed = data; }

int ToolMagazinePlace(int tool) {
    if (tool == 0) return 0;
    const int places = std::clamp(PlcTools().MagazinePlaces(), 0, MagazineSize);
    const auto& mag = Glob.RVymenaNastroje.ToolsInMag;
    // Places count from 1, so index 0 is skipped; if two places hold the tool, the lower one wins.
    // The sign counts: -5 does not match 5.
    for (int i = 1; i <= places; ++i)
        if (mag[static_cast<size_t>(i)] == tool) return i;
    return 0;
}

int MagazineStepsToTool() {
    PlcToolData& t = PlcTools();
    const int place = ToolMagazinePlace(t.AktTool());
    const int current = t.MagazinePlace();
    Log.AddSysLog("PLC:AktTool:" + std::to_string(t.AktTool()) + " LastTool:" + std::to_string(t.LastTool()));
    Log.AddSysLog("PLC:AktPos:" + std::to_string(place) + " LastPos:" + std::to_string(current));
    if (place == current) {
        Log.AddSysLog("PLC:result:0");
        return 0;
    }
    // Steps are counted upward and wrap after the last place: with 10 places, from 8 to 3 is 3 +
    // 10 - 8 = 5, and from 2 to 6 is 4.
    const int result = place > current ? place - current : place + t.MagazinePlaces() - current;
    Log.AddSysLog("Plc:result:" + std::to_string(result));
    return result;
}

int PlcToolAktNum() { return PlcTools().AktTool(); }
int PlcToolAktPos() { return ToolMagazinePlace(PlcTools().AktTool()); }
int PlcToolLastNum() { return PlcTools().LastTool(); }
// Looks the last tool up in the magazine's contents; MagazinePlace() is a separate value, the
// place the magazine stands at.
int PlcToolLastPos() { return ToolMagazinePlace(PlcTools().LastTool()); }
long double PlcToolEdgeAngle() { return AktEntry().EdgeAngle; }
long double PlcToolEdgeLength() { return AktEntry().EdgeLength; }
long double PlcToolDiaLow() { return AktEntry().DiaLow; }
long double PlcToolDiaHigh() { return AktEntry().DiaHigh; }
std::string PlcToolName() { return AktEntry().Name; }

}  // namespace tolvex
