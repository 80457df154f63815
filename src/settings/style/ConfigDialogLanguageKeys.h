#pragma once
#include <vector>

#include "lang/FormTextKeys.h"

namespace tolvex {

// The configuration dialog's section "[YarvilConfigDg]": the captions of its
// labels, check boxes, group boxes, tab sheets, radio buttons, panels, radio
// groups and buttons by rule (the control's name), the keys that name
// another control, and its named texts (the address labels' captions are
// comm/link/UnitCaptions.h's).
const std::vector<const FormKeyTable*>& ConfigDialogLanguageKeys();
void RegisterConfigDialogLanguageKeys();

}  // namespace tolvex
