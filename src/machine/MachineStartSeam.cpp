#include "machine/MachineStartSeam.h"

#include <string>

#include "base/StandIn.h"

namespace tolvex {
namespace {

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

TMachineStartServices services = WithStandIns({});

}  // namespace

TMachineStartServices& MachineStartServices() { return services; }

void InstallMachineStartServices(TMachineStartServices s) { services = WithStandIns(std::move(s)); }

}  // namespace tolvex
