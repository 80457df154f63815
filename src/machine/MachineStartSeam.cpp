#include "machine/MachineStartSeam.h"

#include <string>

#include "base/ServiceSeam.h"
#include "base/StandIn.h"

namespace tolvex {
namespace {

// A member added to the record needs a line here too, or it can stay empty, and calling it then
// throws.
TMachineStartServices WithStandIns(TMachineStartServices s) {
    FillStandIn(s.LoadLastState, "LoadLastState");
    FillStandIn(s.SaveLastState, "SaveLastState");
    FillStandIn(s.SendMU, "SendMU");
    FillStandIn(s.SendMD, "SendMD");
    FillStandIn(s.PmonStart, "PmonStart");
    FillStandIn(s.PmonStop, "PmonStop");
    FillStandIn(s.ClearMeasuredZ, "ClearMeasuredZ");
    return s;
}

}  // namespace

TMachineStartServices& MachineStartServices() { return SeamServices<TMachineStartServices, WithStandIns>(); }

void InstallMachineStartServices(TMachineStartServices s) { InstallSeam<TMachineStartServices, WithStandIns>(std::move(s)); }

}  // namespace tolvex
