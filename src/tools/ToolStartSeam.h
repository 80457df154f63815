#pragma once
#include <functional>

namespace tolvex {

// What the start-up and the shut-down need of the tool area (corrections,
// the spindle check, the magazine state). Until the tool area installs its
// own, each member is a stand-in that logs the call: corrections count as
// measured and the spindle as consistent (nothing can be checked), but the
// magazine state as not confirmed, so a machine with a magazine stays locked.
struct TToolStartServices {
    std::function<void()> ClearToolCorrections;
    // False with the first used tool whose dynamic correction is not measured.
    std::function<bool(int& tool)> CheckDynCorrections;
    std::function<bool()> CheckSpindleStatus;
    std::function<bool(bool apply)> CheckToolMagStatus;
    std::function<void()> SaveToolMagStatus;
    // The magazine's files without a tool-release input (nothing verified).
    std::function<bool()> KeepToolMagFiles;
    std::function<bool()> TakeToolMagFiles;
};
TToolStartServices& ToolStartServices();
// Members left empty get their stand-ins; an empty record puts all back.
void InstallToolStartServices(TToolStartServices services);

}  // namespace tolvex
