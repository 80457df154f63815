#pragma once
#include <vector>

#include "lang/FormTextKeys.h"

namespace tolvex {

// The language file's section of the PLC event's properties, "[PlcEventPropDg]".
const std::vector<const FormKeyTable*>& PlcLanguageKeys();
void RegisterPlcLanguageKeys();

}  // namespace tolvex
