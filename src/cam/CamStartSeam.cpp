#include "cam/CamStartSeam.h"

#include "app/StandIn.h"

namespace tolvex {
namespace {

void Fill(std::function<void()>& f, const char* name) {
    if (!f) f = [name] { LogStandIn(name); };
}
void Fill(std::function<void(const std::string&)>& f, const char* name) {
    if (!f) f = [name](const std::string& file) { LogStandIn(std::string(name) + " " + file); };
}

TCamStartServices WithStandIns(TCamStartServices s) {
    Fill(s.InitTool, "InitTool");
    Fill(s.InitToolType, "InitToolType");
    Fill(s.FileToToolType, "FileToToolType");
    Fill(s.InitPresets, "InitPresets");
    Fill(s.FileToPresets, "FileToPresets");
    Fill(s.PresetsToFile, "PresetsToFile");
    Fill(s.BtnOtevritSetClick, "BtnOtevritSetClick");
    return s;
}

TCamStartServices services = WithStandIns({});

}  // namespace

TCamStartServices& CamStartServices() { return services; }

void InstallCamStartServices(TCamStartServices s) { services = WithStandIns(std::move(s)); }

}  // namespace tolvex
