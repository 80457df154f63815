#pragma once
#include <vector>

#include "lang/FormTextKeys.h"

namespace tolvex {

// The language file's sections of the message box's neighbours, the entry
// and small dialogs: "[ConfirmDg]", "[EndDg]", "[IgnoreDg]", "[LocalDg]",
// "[MessageDg]", "[TimeDg]".
const std::vector<const FormKeyTable*>& DialogLanguageKeys();
// Hands them to the language file and registers the named texts they own.
void RegisterDialogLanguageKeys();

}  // namespace tolvex
