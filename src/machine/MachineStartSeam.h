#pragma once
#include <functional>

namespace tolvex {

// Machine operations the start-up and the shut-down call whose areas are not
// built yet: the last-state file (LoadLastState, SaveLastState), the motion
// sequence brackets (SendMU, SendMD), the position monitor (PmonStart,
// PmonStop) and ClearMeasuredZ. Each member left empty is a stand-in that
// logs the call and does nothing.
struct TMachineStartServices {
    std::function<void()> LoadLastState;
    std::function<void()> SaveLastState;
    std::function<void()> SendMU;
    std::function<void()> SendMD;
    std::function<void()> PmonStart;
    std::function<void()> PmonStop;
    std::function<void()> ClearMeasuredZ;
};
TMachineStartServices& MachineStartServices();
// Members left empty get their stand-ins; an empty record puts all back.
void InstallMachineStartServices(TMachineStartServices services);

}  // namespace tolvex
