#include "cam/CamStartSeam.h"

#include "base/StandIn.h"

namespace tolvex {
namespace {

TCamStartServices WithStandIns(TCamStartServices s) {
    FillStandIn(s.InitTool, "InitTool");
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
