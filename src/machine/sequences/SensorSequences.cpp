#include <string>

#include "machine/MachineFlags.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/moves/PositionReadback.h"
#include "machine/sequences/SequenceScope.h"
#include "machine/sequences/SequenceServices.h"
#include "stats/StatsRecord.h"

namespace tolvex {

// The measurement and the probing move run their own moves; the sequence
// only brackets them, and closes what it opened whatever they did.

bool MeasureOnSensor(const TRSens& sensor, AxisPos4& result) {
    SequenceScope scope(" [MAIN] ;=== Mereni ===", false);
    if (!SendMU()) return false;
    bool ok = false;
    if (ReadStatusIp1()) ok = MeasureToolLength(sensor, result, true);
    CloseSequence();
    return ok;
}

bool RunProbeMove(const AxisPos4& direction, AxisPos4& touch, long double returnDistance,
                  long double approachSpeed, long double measureSpeed) {
    SequenceScope scope(" [MAIN] ;=== Sonda ===", false);
    if (!SendMU()) return false;
    bool ok = false;
    if (ReadStatusIp1()) {
        ++Rstatistic.ProbeStart;
        ok = ProbingMove(direction, touch, returnDistance, approachSpeed, measureSpeed);
    }
    CloseSequence();
    return ok;
}

}  // namespace tolvex
