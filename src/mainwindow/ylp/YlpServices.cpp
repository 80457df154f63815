#include "mainwindow/ylp/YlpServices.h"

#include "base/ServiceSeam.h"
#include "base/StandIn.h"

namespace tolvex {
namespace {

TYlpServices WithStandIns(TYlpServices s) {
    FillStandIn(s.Diagnostics, "YlpDiagnostics");
    return s;
}

}  // namespace

void InstallYlpServices(TYlpServices s) { InstallSeam<TYlpServices, WithStandIns>(std::move(s)); }
const TYlpServices& YlpServices() { return SeamServices<TYlpServices, WithStandIns>(); }

}  // namespace tolvex
