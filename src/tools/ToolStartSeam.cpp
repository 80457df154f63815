/*
 * Keeps the tool services used at start-up and shut-down callable by giving empty members a
 * logging substitute. WithStandIns is handed to both the access and the install template, and
 * members that are already set pass through it unchanged.
 */
#include "tools/ToolStartSeam.h"

#include "base/ServiceSeam.h"
#include "base/StandIn.h"

namespace tolvex {
namespace {

TToolStartServices WithStandIns(TToolStartServices s) {
    FillStandIn(s.ClearToolCorrections, "ClearToolCorrections");
    if (!s.CheckDynCorrections)
        s.CheckDynCorrections = [](int& tool) {
            LogStandIn("CheckDynCorrections");
            tool = 0;
            return true;
        };
    if (!s.CheckSpindleStatus)
        s.CheckSpindleStatus = [] {
            LogStandIn("CheckSpindleStatus");
            return true;
        };
    if (!s.CheckToolMagStatus)
        s.CheckToolMagStatus = [](bool) {
            LogStandIn("CheckToolMagStatus");
            return false;
        };
    FillStandIn(s.SaveToolMagStatus, "SaveToolMagStatus");
    // Both file routines report false, so a caller cannot take an unperformed keep or take for a
    // success. The name is captured as a pointer, which suits string literals because they last
    // for the whole program.
    const auto notKept = [](std::function<bool()>& f, const char* routine) {
        if (!f)
            f = [routine] {
                LogStandIn(routine);
                return false;
            };
    };
    notKept(s.KeepToolMagFiles, "KeepToolMagFiles");
    notKept(s.TakeToolMagFiles, "TakeToolMagFiles");
    return s;
}

}  // namespace

TToolStartServices& ToolStartServices() { return SeamServices<TToolStartServices, WithStandIns>(); }

void InstallToolStartServices(TToolStartServices s) { InstallSeam<TToolStartServices, WithStandIns>(std::move(s)); }

}  // namespace tolvex
