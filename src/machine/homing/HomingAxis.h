#pragma once
#include <array>
#include <cstdint>

#include "base/AxisTypes.h"

namespace tolvex {

// Axis a (0 X, 1 Y, 2 Z, 3 A) of a position or a step record.
long double& AxisValue(AxisPos4& p, int a);
int64_t& AxisStep(AxisSteps4& s, int a);

// The axes of Ip1 homed one after the other: Z, Y, X, A (A right after the
// axis it copies when RefSlaveAfterMasterAxis is on), each with its PLC
// events, search, leave, the slave pass and the retract. `measured` receives
// the distances (8888 where none was measured). A is driven alone, as an
// axis of its own, for its steps (AxisARun.HomingAlone); the setting stays.
class HomingAxes {
public:
    explicit HomingAxes(std::array<long double, 4>& measured) : measured_(measured) {}
    // False through the axis failure path (the caller takes the failure
    // exit), or when the link halted where the whole homing fails
    // (PhaseFailed(); the caller takes the phase failure path).
    bool HomeAll();
    bool PhaseFailed() const { return phaseFailed_; }
    // The PLC event run last.
    int LastEvent() const { return lastEvent_; }
    // The axis (0 X .. 3 A) whose homing failed; -1 while none did.
    int FailedAxis() const { return failedAxis_; }

private:
    enum class Result { Done, Failed, RetryEvent, IgnoreEvent };
    bool HomeOne(int axis);
    // The search, the leave and the retract; false on any failure.
    bool Phases(int axis);
    bool Search(int axis, int input);
    bool Leave(int axis, int input);
    bool Retract(int axis);
    bool Event(int event);
    // The dialog of the axis failure path, or End.
    Result AxisFailed(int axis);

    std::array<long double, 4>& measured_;
    int lastEvent_ = -1;
    int failedAxis_ = -1;
    bool slavePass_ = false;
    bool phaseFailed_ = false;
    std::array<bool, 4> slave_{};
};

// The order of the axes for this configuration, step 3 first.
std::array<int, 4> HomingOrder();

}  // namespace tolvex
