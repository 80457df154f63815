#include "machine/MachineStartSeam.h"

#include <string>

#include "app/StandIn.h"

namespace tolvex {
namespace {

void Fill(std::function<void()>& f, const char* name) {
    if (!f) f = [name] { LogStandIn(name); };
}

TMachineStartServices WithStandIns(TMachineStartServices s) {
    Fill(s.LoadLastState, "LoadLastState");
    Fill(s.SaveLastState, "SaveLastState");
    Fill(s.SendMU, "SendMU");
    Fill(s.SendMD, "SendMD");
    Fill(s.PmonStart, "PmonStart");
    Fill(s.PmonStop, "PmonStop");
    Fill(s.ClearMeasuredZ, "ClearMeasuredZ");
    return s;
}

TMachineStartServices services = WithStandIns({});

}  // namespace

TMachineStartServices& MachineStartServices() { return services; }

void InstallMachineStartServices(TMachineStartServices s) { services = WithStandIns(std::move(s)); }

}  // namespace tolvex
