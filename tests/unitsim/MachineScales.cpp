/*
 * Makes a scale device read its positions from a simulated unit's axis counts, converted to
 * millimetres.
 */
#include "unitsim/MachineScales.h"

#include <cstdint>

#include "unitsim/ScaleDevice.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {

void ScalesFollowAxes(ScaleDevice& device, UnitSim& sim, char address, const std::array<double, 4>& stepsPerMm,
                      const std::array<double, 4>& atZero) {
    // The simulator is captured by reference and must outlive this callback; the arrays are
    // copied.
    device.FollowReading([&sim, address, stepsPerMm, atZero](int axis) {
        const size_t a = static_cast<size_t>(axis & 3);
        int64_t count = 0;
        sim.Edit([&](UnitSim& s) {
            if (Unit* u = s.FindUnit(address)) count = u->ip.Place(a);
        });
        // With Z count -500, 100 steps per mm and 10 at zero, the reading is 15.
        if (a == 2) count = -count;
        return atZero[a] + (stepsPerMm[a] != 0 ? static_cast<double>(count) / stepsPerMm[a] : 0.0);
    });
}

}  // namespace tolvex::sim
