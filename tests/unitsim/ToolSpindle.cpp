/*
 * Plays a tool clamp through one state object shared by the input's callback, which moves tools
 * when the release output changes, and the helpers, which reach it under the simulator's lock.
 */
#include "unitsim/ToolSpindle.h"

#include "unitsim/FollowInput.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

constexpr uint8_t kToolReleaseBit = 0x20;

}  // namespace

std::shared_ptr<ToolSpindleState> MountToolSpindle(UnitSim& sim, char address, int presentBit, int tool) {
    auto state = std::make_shared<ToolSpindleState>();
    state->tool = tool;
    FollowInput(sim, address, presentBit, true, [state](const Unit& u, long double) {
        ToolSpindleState& s = *state;
        const bool released = (u.io.outputs & kToolReleaseBit) == 0;
        // Only the change to open counts; an empty spindle still raises releases but adds nothing
        // to dropped.
        if (released && !s.released) {
            ++s.releases;
            if (s.tool != 0) s.dropped.push_back(s.tool);
            s.tool = 0;
        } else if (!released && s.released && s.tool == 0 && !s.offered.empty()) {
            s.tool = s.offered.front();
            s.offered.pop_front();
        }
        // Stored last, since both branches above compare with the state of the previous call.
        s.released = released;
        return s.tool != 0 && !released;
    });
    return state;
}

void OfferTool(UnitSim& sim, const std::shared_ptr<ToolSpindleState>& spindle, int tool) {
    sim.Edit([&](UnitSim&) { spindle->offered.push_back(tool); });
}

ToolSpindleState SpindleOf(UnitSim& sim, const std::shared_ptr<ToolSpindleState>& spindle) {
    ToolSpindleState copy;
    sim.Edit([&](UnitSim&) { copy = *spindle; });
    return copy;
}

}  // namespace tolvex::sim
