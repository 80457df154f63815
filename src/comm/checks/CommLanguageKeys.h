#pragma once
#include <vector>

#include "lang/FormTextKeys.h"

namespace tolvex {

// The language file's section of the control-input check, "[CtrlInputCheckDg]".
const std::vector<const FormKeyTable*>& CommLanguageKeys();
void RegisterCommLanguageKeys();

}  // namespace tolvex
