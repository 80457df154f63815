#pragma once
#include <cstdint>

namespace tolvex {

// What the overrides need of the spindle control until it is built: the
// programmed speed and the calls that step the override (SpindleOverride,
// app/AppState.h) or apply a new speed.
extern long double ProgSpindleSpeed;  // rpm
extern bool SpindleInUse;
extern uint8_t SpindleState;          // 0 off, 1 clockwise, 2 counter-clockwise

// One operator step of the spindle override.
void SpindleOverrideUp();
void SpindleOverrideDown();
// Runs the spindle in the given state at ProgSpindleSpeed × SpindleOverride.
bool SpindleControl(uint8_t state, uint8_t adapt);

}  // namespace tolvex
