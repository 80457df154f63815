/*
 * Installs and hands out the main window's steps, both through WithStandIns, so that a step left
 * empty can still be called.
 */
#include "settings/ConfigWindowSteps.h"

#include "base/Log.h"
#include "base/ServiceSeam.h"
#include "base/StandIn.h"
#include "config/Glob.h"

#include <utility>

namespace tolvex {
namespace {

TConfigWindowSteps WithStandIns(TConfigWindowSteps steps) {
    FillStandIn(steps.InitMainPanel, "InitMainPanel");
    FillStandIn(steps.InitRefPtPanel, "InitRefPtPanel");
    FillStandIn(steps.InitTolvUsrPanel, "InitTolvUsrPanel");
    FillStandIn(steps.CorrectionMenu, "CorrectionMNU");
    FillStandIn(steps.Menus, "Menus");
    FillStandIn(steps.YlpDirectory, "YlpLblDirectory");
    // Without an installed step the answer is UseGL as it stands at the call, not a value kept
    // from the start.
    if (!steps.ViewOnAtStart) steps.ViewOnAtStart = [] { return Glob.UseGL != 0; };
    FillStandIn(steps.GlApplyColours, "GlApplyColours");
    FillStandIn(steps.FormResize, "FormResize");
    // The false tells the caller that no panel was stored.
    if (!steps.EditUsrPanel) steps.EditUsrPanel = [](int) {
        LogStandIn("TTolvUsrPanelDialog");
        return false;
    };
    return steps;
}

}  // namespace

void InstallConfigWindowSteps(TConfigWindowSteps steps) {
    InstallSeam<TConfigWindowSteps, WithStandIns>(std::move(steps));
}

void UsrPanelCfgClick(int panel) {
    Log.AddSysLog(panel == 1 ? "Usr:UsrPanelCfg Run" : "Usr:UsrPanelCfg Idle");
    // Any number but 1 counts as idle, in the log as here, so the editor gets only 0 or 1.
    ConfigWindowSteps().EditUsrPanel(panel == 1 ? 1 : 0);
}

const TConfigWindowSteps& ConfigWindowSteps() {
    return SeamServices<TConfigWindowSteps, WithStandIns>();
}

}  // namespace tolvex
