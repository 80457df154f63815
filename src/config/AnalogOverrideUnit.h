#pragma once

namespace tolvex {

// The analog override units: an analog unit whose inputs 0 and 1 are the
// feed (FRO) and spindle (SRO) override knobs.
enum OverrideUnitModel : int { OverrideYkc34M30 = 30, OverrideYkc34M18 = 18, OverrideYkc34 = 34 };

// Takes an override unit into AIO slot 1..3 of the configuration record
// (address, the two inputs with their set points, the main panel's override
// bars) or, disconnected, gives the slot back to a plain analog unit. Only
// the set points named for the model are written; each input's table is then
// rebuilt from its points.
void ApplyAnalogOverrideUnit(int slot, OverrideUnitModel model, char address, bool connected);

}  // namespace tolvex
