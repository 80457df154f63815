#pragma once
#include <functional>
#include <string>

namespace tolvex {

// What the start-up and the shut-down need of the tool layers, the tool
// types, the plasma presets and the milling sets. InitTool is the tool
// layers' own (cam/ToolLayers.h); until the CAM area installs the others,
// each is a stand-in that logs the call.
struct TCamStartServices {
    std::function<void()> InitTool;
    std::function<void()> InitToolType;
    std::function<void(const std::string& fileName)> FileToToolType;
    std::function<void()> InitPresets;
    std::function<void()> FileToPresets;
    std::function<void()> PresetsToFile;
    // Loads the milling set of that file without a dialog.
    std::function<void(const std::string& fileName)> BtnOtevritSetClick;
};
TCamStartServices& CamStartServices();
// Members left empty get their stand-ins; an empty record puts all back.
void InstallCamStartServices(TCamStartServices services);

}  // namespace tolvex
