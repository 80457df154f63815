#pragma once
#include <array>
#include <cstdint>

namespace tolvex {

// How long the units take to answer: position reads of the interpolators,
// analog reads of the AIO units and the identity query of every configured
// unit. The results also go to ComStats.

// [0..2] position averages of Ip1..Ip3, [3..5] analog averages of AIO1..3,
// [6] the longest identity-query time (-1 when no unit answered).
std::array<int32_t, 7> RunComTimingTest();

// Average of eleven "P4" reads of interpolator 1..3 in ms; 0 when it is not
// fitted or a command was refused. The position counters are set to 9999999
// for full-length answers and then given back exactly as they were read,
// also after a refused read.
int32_t TestPositionResponse(int ip);
// Average of eleven reads of input 0 of AIO unit 1..3; 0 when not fitted.
int32_t TestAioResponse(int aio);
// The longest of up to eleven identity queries of each configured unit;
// -1 when none answered.
int32_t TestDetectResponse();

}  // namespace tolvex
