#include <string>

#include "machine/MachineFlags.h"
#include "machine/moves/GiveUpScope.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/moves/PositionReadback.h"
#include "machine/sequences/SequenceScope.h"
#include "machine/sequences/SequenceServices.h"
#include "machine/states/LinkLossState.h"
#include "stats/StatsRecord.h"

namespace tolvex {

// The measurement and the probing move run their own moves; the sequence
// only brackets them, and closes what it opened whatever they did.
// Each is the sequence that gave up on a command of its: it has stopped
// there, and its caller learns it from Halted, which the exchanges after
// the give-up may have cleared: a probing given up on is a failure, never a
// probe that met nothing, and nothing it measured counts.
namespace {

bool Failed(const GiveUpScope& giveUps, bool ok) {
    if (!giveUps.GaveUp()) return ok;
    Halted = true;
    return false;
}

}  // namespace

bool MeasureOnSensor(const TRSens& sensor, AxisPos4& result) {
    const GiveUpScope giveUps;
    SequenceScope scope(" [MAIN] ;=== Mereni ===", false);
    if (!SendMU()) return Failed(giveUps, false);
    bool ok = false;
    if (ReadStatusIp1()) ok = MeasureToolLength(sensor, result, true);
    CloseSequence();
    return Failed(giveUps, ok);
}

bool RunProbeMove(const AxisPos4& direction, AxisPos4& touch, long double returnDistance,
                  long double approachSpeed, long double measureSpeed) {
    // Without the link nothing was probed: a failure, never a probe that met
    // nothing (its sends end at once and leave Halted as they found it).
    if (RefusedWithoutLink("Probe")) {
        Halted = true;
        return false;
    }
    const GiveUpScope giveUps;
    SequenceScope scope(" [MAIN] ;=== Sonda ===", false);
    if (!SendMU()) return Failed(giveUps, false);
    bool ok = false;
    if (ReadStatusIp1()) {
        ++Rstatistic.ProbeStart;
        ok = ProbingMove(direction, touch, returnDistance, approachSpeed, measureSpeed);
    }
    CloseSequence();
    return Failed(giveUps, ok);
}

}  // namespace tolvex
