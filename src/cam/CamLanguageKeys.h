#pragma once
#include <vector>

#include "lang/FormTextKeys.h"

namespace tolvex {

// The language file's sections of the machining-parameters dialog, the
// layer view and the general parameters: "[ToolDg]", "[ViewDg]", "[GenParDg]".
const std::vector<const FormKeyTable*>& CamLanguageKeys();
void RegisterCamLanguageKeys();

}  // namespace tolvex
