#pragma once
#include <deque>
#include <memory>
#include <vector>

namespace tolvex::sim {

class UnitSim;

// A spindle with a tool clamp on an interpolator: the tool-release output
// (bit 5 of the unit's output byte, 0x20, active low) opens the clamp, and
// a tool-present sensor on input `presentBit` reads 1 while a tool sits
// clamped in the spindle. Opening the clamp lets the tool go (into the
// magazine's pocket or the operator's hand under it); closing it on an empty
// spindle takes the tool held up to it, if any: the magazine's pocket or the
// operator's hand, which a test plays with OfferTool. Nothing else moves a
// tool in or out.
struct ToolSpindleState {
    int tool = 0;              // in the spindle; 0 empty
    std::deque<int> offered;   // held up to the spindle, taken in this order
    std::vector<int> dropped;  // let go by the spindle, in order
    int releases = 0;          // times the clamp opened
    bool released = false;
};

// Mounts the spindle on the unit at `address` holding `tool` (0 empty).
std::shared_ptr<ToolSpindleState> MountToolSpindle(UnitSim& sim, char address, int presentBit, int tool);

// A tool held up to the spindle, for the clamp's next closing on it.
void OfferTool(UnitSim& sim, const std::shared_ptr<ToolSpindleState>& spindle, int tool);

// What the spindle holds now (under the simulator's lock).
ToolSpindleState SpindleOf(UnitSim& sim, const std::shared_ptr<ToolSpindleState>& spindle);

}  // namespace tolvex::sim
