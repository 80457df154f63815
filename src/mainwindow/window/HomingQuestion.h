#pragma once
#include <string>
#include <vector>

#include "base/AxisTypes.h"

namespace tolvex {

// The homing question's nine lines, for the current position and park target.
std::vector<std::string> HomingQuestionLines(const AxisPos4& position, const AxisPos4& park);

// Asks "TRefQuestDialog" (lines Lb1..Lb9 as the items); true on its yes (6).
constexpr const char* RefQuestDialogName = "TRefQuestDialog";
bool AskHoming(const std::vector<std::string>& lines);

}  // namespace tolvex
