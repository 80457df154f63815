#pragma once
#include <vector>

#include "lang/FormTextKeys.h"

namespace tolvex {

// The language file's section of the statistics dialog, "[StatsDg]": its
// caption and, by rule, the captions of its labels, radio buttons, tab sheets
// and group boxes.
const std::vector<const FormKeyTable*>& StatsLanguageKeys();
void RegisterStatsLanguageKeys();

}  // namespace tolvex
