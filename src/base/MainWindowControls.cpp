#include "base/MainWindowControls.h"

#include "base/InterfaceSeam.h"

namespace tolvex {
namespace {

InterfaceSeam<MainWindowControls, TMainWindowStandIn> seam;

}  // namespace

TMainWindowStandIn& MainWindowStandIn() { return seam.Standing(); }

MainWindowControls& MainWindow() { return seam.Get(); }

void InstallMainWindowControls(MainWindowControls* controls) { seam.Install(controls); }

}  // namespace tolvex
