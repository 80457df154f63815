#pragma once
#include <vector>

#include "lang/FormTextKeys.h"

namespace tolvex {

// The output retry dialog's buttons in its section "[OutRetryDg]" (the
// headings of its callers are lang/OutRetryTexts.h's).
const std::vector<const FormKeyTable*>& MachineLanguageKeys();
void RegisterMachineLanguageKeys();

}  // namespace tolvex
