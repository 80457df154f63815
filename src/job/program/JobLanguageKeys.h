#pragma once
#include <vector>

#include "lang/FormKeys.h"

namespace tolvex {

// The language file's sections of the job readers' dialogs and the G-code
// editor: "[DxfInDg]", "[EditGcodeDg]", "[HPInputDg]".
const std::vector<const FormKeyTable*>& JobLanguageKeys();
void RegisterJobLanguageKeys();

}  // namespace tolvex
