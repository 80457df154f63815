#pragma once
#include "machine/AxisTypes.h"

namespace tolvex {

// Steps per millimetre of the main interpolator's axes (per degree for A),
// filled from the configuration by the kinematics.
extern AxisPos4 StepsPerMmIp1;

}  // namespace tolvex
