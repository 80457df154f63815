/*
 * Forwards tool measuring and probing to the functions installed at run time, kept in one shared
 * record. While a function is empty its call logs an error and returns false, with the output
 * argument untouched.
 */
#include "machine/sequences/SequenceServices.h"

#include <utility>

#include "base/Log.h"

namespace tolvex {
namespace {

// Built on first use, so an install made during static initialisation still finds it constructed.
SequenceServices& Installed() {
    static SequenceServices services;
    return services;
}

}  // namespace

void InstallSequenceServices(SequenceServices services) { Installed() = std::move(services); }

bool MeasureToolLength(const TRSens& sensor, AxisPos4& result, bool showMessages) {
    if (Installed().measureToolLength) return Installed().measureToolLength(sensor, result, showMessages);
    Log.AddSysLog("Err:Tool measuring not available");
    return false;
}

bool ProbingMove(const AxisPos4& direction, AxisPos4& touch, long double returnDistance, long double approachSpeed,
                 long double measureSpeed) {
    if (Installed().probeUntilTouch)
        return Installed().probeUntilTouch(direction, touch, returnDistance, approachSpeed, measureSpeed);
    Log.AddSysLog("Err:Probing not available");
    return false;
}

}  // namespace tolvex
