#pragma once
#include <functional>

namespace tolvex::sim {

class Unit;
class UnitSim;

// The input `bit` of the unit at `address` follows `active` (at
// `activeLevel` while it holds) at every step of the unit's time; a change
// raises the interrupt as any input does under the armed masks. With
// `scanEveryMs` the unit looks every millisecond of its time while its axes
// move, so a moving axis is stopped where it met the input.
void FollowInput(UnitSim& sim, char address, int bit, bool activeLevel,
                 std::function<bool(const Unit&, long double)> active, bool scanEveryMs = false);

}  // namespace tolvex::sim
