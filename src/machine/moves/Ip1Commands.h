#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// Single commands to the main interpolator that the point moves, the line
// executor and the tool change send between their blocks.

// A command to Ip1 (address prefixed), sent again while the unit is busy;
// true when taken.
bool SendIp1(const std::string& command);
// The same to the counter address CntAdr.
bool SendCnt(const std::string& command);

// "V" with a speed value to Ip1; once taken, the value is LastSpeedValue.
bool SendSpeedIp1(int32_t v);
// The speed value of the block CurSteps → DestSteps at `feed` (mm/s).
bool SendMoveSpeedIp1(bool rapid, long double feed);

}  // namespace tolvex
