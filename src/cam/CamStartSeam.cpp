/*
 * Gives start-up and shut-down one record of CAM calls that can be replaced. Access and
 * installation share WithStandIns, which fills the members left empty.
 */
#include "cam/CamStartSeam.h"

#include "base/ServiceSeam.h"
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

}  // namespace

TCamStartServices& CamStartServices() { return SeamServices<TCamStartServices, WithStandIns>(); }

void InstallCamStartServices(TCamStartServices s) { InstallSeam<TCamStartServices, WithStandIns>(std::move(s)); }

}  // namespace tolvex
