// Rows of the page "Přesnost" (its two squareness edits are the mechanics'
// rows: they are filled and taken back with Ip1's mechanics).
#include "settings/SettingPagesTools.h"

namespace tolvex {

const TSettingRows& PrecisionRows() {
    static const TSettingRows rows = {
        Row("EditFiltr", "InputFiltr", Shown::F).Message(),
        Row("EditOSin", "OSin", Shown::F).Message(),
        Row("EditOSout", "OSout", Shown::F).Message(),
        Row("RGrPathMode", "PathMode", Shown::X),
        Row("EditMaxPathError", "MaxPathError", Shown::F).Message(),
        Row("EditMinPathSpeed", "MinPathSpeed", Shown::F).Message(),
        Row("ChBoxChamferAll", "ChamferAll", Shown::B),
        Row("EditChamferPass", "ChamferPass", Shown::I).Message(),
    };
    return rows;
}

}  // namespace tolvex
