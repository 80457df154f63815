#include "cam/CamStartSeam.h"

#include "base/StandIn.h"
#include "cam/ToolLayers.h"

namespace tolvex {
namespace {

TCamStartServices WithStandIns(TCamStartServices s) {
    // The tool layers' defaults are the CAM area's own, not a stand-in.
    if (!s.InitTool) s.InitTool = InitTool;
    FillStandIn(s.InitToolType, "InitToolType");
    FillStandIn(s.FileToToolType, "FileToToolType");
    FillStandIn(s.InitPresets, "InitPresets");
    FillStandIn(s.FileToPresets, "FileToPresets");
    FillStandIn(s.PresetsToFile, "PresetsToFile");
    FillStandIn(s.BtnOtevritSetClick, "BtnOtevritSetClick");
    return s;
}

TCamStartServices services = WithStandIns({});

}  // namespace

TCamStartServices& CamStartServices() { return services; }

void InstallCamStartServices(TCamStartServices s) { services = WithStandIns(std::move(s)); }

}  // namespace tolvex
