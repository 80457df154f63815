#pragma once
#include <string>

#include "base/AxisTypes.h"

namespace tolvex {

// One move block as a unit takes it: the address, the letter ('L' straight,
// 'C' for the executor's blocks), then the X, Y, Z and A deltas in decimal
// separated by commas. Trailing zero deltas are left out with their commas;
// X is always written, so a block that moves nothing is "0L0".
std::string MoveBlock(char address, char letter, const AxisSteps4& delta);

}  // namespace tolvex
