#include "mainwindow/ylp/YlpServices.h"

#include "base/StandIn.h"

namespace tolvex {
namespace {

TYlpServices Filled(TYlpServices s) {
    FillStandIn(s.Diagnostics, "YlpDiagnostics");
    return s;
}

TYlpServices& Installed() {
    static TYlpServices services = Filled({});
    return services;
}

}  // namespace

void InstallYlpServices(TYlpServices services) { Installed() = Filled(std::move(services)); }
const TYlpServices& YlpServices() { return Installed(); }

}  // namespace tolvex
