#pragma once
#include <cstdint>
#include <functional>

namespace tolvex {

// A physical button wired to an input of a unit, served the way every caller
// serves it: it acts on its release, not on its press.
enum class ButtonPress : uint8_t {
    NotPressed,  // not at its active level, or the reading failed: nothing happened
    Released,    // pressed and released again
    Failed,      // pressed, then a reading failed before the release (Halted)
};

// Reads `unit` (a ReadUnitInputsAndLevels selector, Ip1 .. DIO3) once. When
// input `input` (0..15) is at its active level, `pressed` runs and the unit
// is read again until the input leaves that level. `busy` is set while the
// unit is read and the release awaited, and cleared on every way out.
// A button on a unit or input no unit reports a level for is never pressed.
ButtonPress ServeButtonPress(int unit, int input, bool& busy, const std::function<void()>& pressed);

}  // namespace tolvex
