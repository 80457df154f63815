#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tolvex {

struct TPlcRun;

// How a wait for the inputs of the addressed unit ended.
struct PlcInputWaitEnd {
    bool met = false;
    uint64_t elapsedMs = 0;
    int reads = 0;
};

// Reads the inputs of the unit in RPlc.Adr (`part` as ReadPlcUnitInputs)
// until `holds` takes a reading or more than `timeoutMs` have passed (with 0
// or less: until the clock has moved on). The reads are a few ms apart and
// the window's events are served between them. An unreadable answer
// (Halted) or the operator's halt ends the wait unmet.
PlcInputWaitEnd WaitPlcInputs(int part, int32_t timeoutMs, const std::function<bool(uint16_t)>& holds);

// "<in>:<state>" with the input 0..15 and the state 0..1; false with
// ErrorText set (the texts name the line's keyword).
bool PlcInputAndState(const std::string& argument, TPlcRun& run, int& input, int& state);

// The byte of the input words that holds input 0..15 (ReadPlcUnitInputs' part).
int PlcInputPart(int input);

// After a wait on Ip1 with no interrupt pending, the unit's buffer is
// deleted ("D"); false with ErrorText := keyword + " init" when refused.
bool PlcClearAfterWait(const TPlcRun& run);

// The trace line of a wait that was met.
std::string PlcWaitMetText(const PlcInputWaitEnd& end);
// The trace line of a wait that ran out of time.
std::string PlcWaitExpiredText(int32_t timeoutMs);

}  // namespace tolvex
