/*
 * Ticks and list choices are turned into the enabled state of the controls that depend on them,
 * read from and written to the same TConfigControls. Some rules end by calling another, which
 * reads what was just set, so the order of the assignments before such a call matters.
 */
#include "settings/actions/PageEnablingRules.h"

#include <initializer_list>

#include "settings/RestartNotice.h"

namespace tolvex {
namespace {

constexpr int TangentialKnife = 4;

void Enable(TConfigControls& controls, std::initializer_list<const char*> names, bool on) {
    for (const char* n : names) controls[n].enabled = on;
}

}  // namespace

void UpdateAtcCorrControls(TConfigControls& controls) {
    const bool dynamic = controls["RbtnAtcDynamicCorr"].checked;
    Enable(controls, {"ChBoxAtcDynamicCheck", "ChBoxAtcMeaAfterTC"}, dynamic);
    const TControlValue& check = controls["ChBoxAtcDynamicCheck"];
    // The box's own enabled state was set just above. A box still ticked while dynamic corrections
    // are off therefore shuts the limits as well.
    Enable(controls,
           {"EditMaxCorrErrMinus", "EditMaxCorrErrPlus", "EditDynCheckSafe", "LabAtcMaxCorrError",
            "LabAtcMaxCorrErrMinus", "LabAtcMaxCorrErrPlus", "LabDynCheckSafe"},
           check.checked && check.enabled);
}

void AtcCorrBySensors(TConfigControls& controls) {
    const bool fixed = controls["RBtnPevnySens"].checked || controls["RBtnObaSens"].checked;
    controls["RbtnAtcDynamicCorr"].enabled = fixed;
    if (!fixed) {
        // Both choices are set before UpdateAtcCorrControls reads them. When a fixed sensor is
        // chosen again, only the choice reopens; static corrections stay selected.
        controls["RBtnAtcStaticCorr"].checked = true;
        controls["RbtnAtcDynamicCorr"].checked = false;
    }
    UpdateAtcCorrControls(controls);
}

void PevnyAutoMeaEnabling(TConfigControls& controls) {
    controls["ChBoxPevnyAutoMea"].enabled = !controls["ChBoxPevnyTlac"].checked;
}

void ChBoxPevnyTlacClick(TConfigControls& controls) {
    PevnyAutoMeaEnabling(controls);
    if (controls["ChBoxPevnyTlac"].checked) controls["ChBoxPevnyAutoMea"].checked = false;
}

void ChBoxPevnyAutoMeaClick(TConfigControls& controls) {
    // Only the conflict of both boxes ticked needs work; unticking the automatic box changes
    // nothing else.
    if (!controls["ChBoxPevnyAutoMea"].checked || !controls["ChBoxPevnyTlac"].checked) return;
    // Unticking the button box by program runs its click too: the automatic box stays available.
    controls["ChBoxPevnyTlac"].checked = false;
    // Called while the button box was still ticked, this would untick the automatic box the
    // operator has just chosen.
    ChBoxPevnyTlacClick(controls);
}

void SetGLCfgTab(TConfigControls& controls) {
    Enable(controls,
           {"EditGLLimThick", "GrBoxGLPosType", "EditGLMinMaxWidth", "TrBGLLimAlpha", "TrBGLRapidAlpha",
            "TrBGLMinMaxAlpha", "EditGLRapidFeedWidth", "EditGLWorkFeedWidth", "ChBoxGLDrawMinMax",
            "ChBoxGLDrawLim3d", "ChBoxGLDrawPathDone", "ChBoxGLDrawTCPos", "GrBoxGLConfig"},
           controls["ChBoxUseGL"].checked);
}

void ChBoxUseGLClick(TConfigControls& controls) {
    NeedRestart();
    SetGLCfgTab(controls);
}

void IndepZCalAfterRefRule(TConfigControls& controls) {
    controls["ChBoxIndepZCalAfterRef"].enabled = controls["RbtnCalOnStart"].checked;
}

void CboxAxisATypeChange(TConfigControls& controls) {
    Enable(controls, {"LabMaxTangAngle", "EditMaxTangAngle"}, controls["CboxAxisAType"].index == TangentialKnife);
}

void CboxIntrRetractToMcsChange(TConfigControls& controls) {
    controls["EditIntrRetractWcs"].enabled = controls["CboxIntrRetractToMcs"].index != 0;
}

}  // namespace tolvex
