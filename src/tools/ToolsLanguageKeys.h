#pragma once
#include <vector>

#include "lang/FormTextKeys.h"

namespace tolvex {

// The language file's sections of the tool dialogs: "[AtcRetryDg]",
// "[NewToolDg]", "[ToolMagDg]".
const std::vector<const FormKeyTable*>& ToolsLanguageKeys();
void RegisterToolsLanguageKeys();

}  // namespace tolvex
