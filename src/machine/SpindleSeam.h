#pragma once
#include <cstdint>
#include <functional>

namespace tolvex {

// The spindle as every area sees it: the programmed speed, whether a job or
// a request uses it, and the state the spindle control last set.
extern long double ProgSpindleSpeed;  // rpm
extern bool SpindleInUse;
enum SpindleStateValue : uint8_t { SpindleCW = 3, SpindleCCW = 4, SpindleOff = 5 };
extern uint8_t SpindleState;  // a SpindleStateValue; written only by the spindle control

// The spindle control's routines, installed by the program's wiring
// (app/ProgramServices.cpp: InstallSpindleControl, machine/io/SpindleControl.h).
// The stand-ins step only the factor and accept every speed; tests of other
// areas run with them.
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
