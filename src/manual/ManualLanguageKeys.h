#pragma once
#include <vector>

#include "lang/FormTextKeys.h"

namespace tolvex {

// The language file's sections of the manual panels: "[JogDg]",
// "[MpgRefBodSetDg]", "[RefBodDg]", "[DrillDg]", "[DrillParamDg]", "[MpgDg]".
const std::vector<const FormKeyTable*>& ManualLanguageKeys();
void RegisterManualLanguageKeys();

}  // namespace tolvex
