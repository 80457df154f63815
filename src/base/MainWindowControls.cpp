#include "base/MainWindowControls.h"

namespace tolvex {
namespace {

MainWindowControls* installed = nullptr;

}  // namespace

TMainWindowStandIn& MainWindowStandIn() {
    static TMainWindowStandIn standIn;
    return standIn;
}

MainWindowControls& MainWindow() { return installed ? *installed : MainWindowStandIn(); }

void InstallMainWindowControls(MainWindowControls* controls) { installed = controls; }

}  // namespace tolvex
