#pragma once
#include <cstdint>
#include <functional>

namespace tolvex {

// What the overrides need of the spindle control until it is built: the
// programmed speed and the calls that step the override (SpindleOverride,
// app/AppState.h) or apply a new speed.
extern long double ProgSpindleSpeed;  // rpm
extern bool SpindleInUse;
extern uint8_t SpindleState;          // 0 off, 1 clockwise, 2 counter-clockwise

// The spindle control's routines. The stand-ins step only the factor and
// accept every speed; the spindle area replaces them through the program's
// wiring (app/ProgramServices.cpp).
struct SpindleService {
    std::function<void()> overrideUp;
    std::function<void()> overrideDown;
    std::function<bool(uint8_t state, uint8_t adapt)> control;
};
SpindleService SpindleStandIns();
// Empty members fall back to the stand-ins.
void InstallSpindleService(SpindleService service);

// One operator step of the spindle override.
void SpindleOverrideUp();
void SpindleOverrideDown();
// Runs the spindle in the given state at ProgSpindleSpeed × SpindleOverride.
bool SpindleControl(uint8_t state, uint8_t adapt);

}  // namespace tolvex
