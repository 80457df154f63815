#pragma once
#include <vector>

#include "lang/FormKeys.h"

namespace tolvex {

// The language file's section of the machining-parameters dialog, "[ToolDg]".
const std::vector<const FormKeyTable*>& CamLanguageKeys();
void RegisterCamLanguageKeys();

}  // namespace tolvex
