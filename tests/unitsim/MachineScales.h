#pragma once
#include <array>

namespace tolvex::sim {

class ScaleDevice;
class UnitSim;

// The position monitor's scales mounted on the axes of an interpolator: each
// reads where its axis stands (InterpolatorState::Place) over the axis's
// steps per mm (Z as the program counts it, the unit counting it the other
// way), plus what it read at the place 0. The tests and tolvex-unitsim
// wire their scales with it; the device must not outlive the simulator.
void ScalesFollowAxes(ScaleDevice& device, UnitSim& sim, char address, const std::array<double, 4>& stepsPerMm,
                      const std::array<double, 4>& atZero = {});

}  // namespace tolvex::sim
