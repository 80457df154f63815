#pragma once

namespace tolvex::sim {

class Unit;

// The independent Z unit: one axis, counted in the Z counter ("P" answers it
// first). "L<n>" is a relative move of n steps (positive up towards 0) run
// over the unit's time at the last "V", busy while a move runs (so "L0"
// answers 0 only when the unit is idle) or an interrupt is pending; "B" is
// kept; "H" stops the motion over the stop ramp; "D" is an interpolator's
// (ClearBuffer): a block under way runs to its end or its ramp runs out, the
// blocks behind it go, and so does a pending interrupt;
// "SR6" has bit 6 while moving and bit 7 while an interrupt is pending, over
// what the test set with SetSr6. The inputs, their masks ("SW0,".."SW3,"),
// "A", "VK", "VL" and "XM" are those of an interpolator.
void AddIndepZCommands(Unit& unit);

}  // namespace tolvex::sim
