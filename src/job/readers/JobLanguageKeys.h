#pragma once
#include <vector>

#include "lang/FormTextKeys.h"

namespace tolvex {

// The language file's sections of the job readers' dialogs, the G-code
// editor and the path lengths: "[DxfInDg]", "[EditGcodeDg]", "[HPInputDg]",
// "[LengthDg]".
const std::vector<const FormKeyTable*>& JobLanguageKeys();
void RegisterJobLanguageKeys();

}  // namespace tolvex
