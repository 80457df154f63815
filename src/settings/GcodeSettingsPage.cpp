#include "settings/GcodeSettingsPage.h"

#include "job/program/GcodeCfgPage.h"

namespace tolvex {
namespace {

// The page's edits in the order of GcodePageControls, the check box apart.
std::array<std::string*, 9> Texts(GcodeCfgPage& p) {
    return {&p.EditGCCoordMul, &p.EditGCFeedMul,   &p.EditGCRpmMul,     &p.EditGCDwellMul, &p.EditGCLaserOn,
            &p.EditGCLaserOff, &p.EditGCAirblowOn, &p.EditGCAirblowOff, &p.EditGCExt};
}

}  // namespace

void GcodePageToEdit(TConfigControls& controls) {
    GcodeCfgPage page;
    GcodeCfgToEdit(page);
    const auto texts = Texts(page);
    for (size_t i = 0; i < texts.size(); ++i) controls[GcodePageControls[i]].text = *texts[i];
    controls[GcodePageControls[9]].checked = page.ChBoxGCCheckFirstMove;
}

void EditToGcodePage(const TConfigControls& controls) {
    // A control the page does not hold keeps its field: it starts from the record.
    GcodeCfgPage page;
    GcodeCfgToEdit(page);
    const auto texts = Texts(page);
    for (size_t i = 0; i < texts.size(); ++i)
        if (const auto it = controls.find(GcodePageControls[i]); it != controls.end()) *texts[i] = it->second.text;
    if (const auto it = controls.find(GcodePageControls[9]); it != controls.end())
        page.ChBoxGCCheckFirstMove = it->second.checked;
    EditToGcodeCfg(page);
}

}  // namespace tolvex
