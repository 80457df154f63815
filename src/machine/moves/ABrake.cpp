#include "machine/moves/ABrake.h"

#include <string>

#include "lang/NamedTexts.h"
#include "machine/moves/Dwell.h"
#include "machine/MachineFlags.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "config/records/OutputSettings.h"
#include "machine/OutputStates.h"
#include "machine/moves/SystemOutputs.h"
#include "machine/moves/UnitSetup.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"

namespace tolvex {
namespace {

constexpr int kBrakeOutput = 8;

struct BrakeChange {
    int opening;      // PLC event before the output changes
    int closing;      // PLC event after the delay
    bool engage;      // the state ABrakeEngaged takes
    int32_t delayMs;
};

// Runs an event; true when it succeeded or its failure does not stop the
// machine. Otherwise `choice` holds what the operator (or the missing Retry
// property) decided.
bool EventPasses(int event, OutRetryChoice& choice) {
    if (RunPlcEvent(event) || !RPlc.PlcErrStopMach) return true;
    choice = ChoiceAfterFailedEvent(event, StrOutIntABrakeOn);
    return false;
}

bool Change(const BrakeChange& c) {
    for (;;) {
        // The opening event, retried until it passes or the operator gives up.
        OutRetryChoice choice{};
        while (!EventPasses(c.opening, choice)) {
            if (choice == OutRetryChoice::End) {
                RaiseHalt(c.opening);
                return false;
            }
            if (choice == OutRetryChoice::Ignore) break;
        }
        const uint8_t idleOpen = OutputSettings.RotAxisLockOnIdleOpen;
        // A byte the unit refused leaves the brake as it was.
        if (!SetSystemOutput(kBrakeOutput, c.engage ? idleOpen : static_cast<uint8_t>(!idleOpen))) {
            Halted = true;
            return false;
        }
        OutputStates.ABrakeEngaged = c.engage;
        Dwell(c.delayMs, true);

        bool restart = false;
        while (!EventPasses(c.closing, choice)) {
            if (choice == OutRetryChoice::End) {
                RaiseHalt(c.closing);
                return false;
            }
            if (choice == OutRetryChoice::Ignore) return true;
            // A retry that repeats the whole control, while the brake has not
            // reached the wanted state.
            if (PlcEventProps(c.closing).CtrlRepeat && (OutputStates.ABrakeEngaged != 0) != c.engage) {
                restart = true;
                break;
            }
        }
        if (!restart) return true;
    }
}

}  // namespace

bool ABrakeEngage() {
    if (OutputStates.ABrakeEngaged) return true;
    return Change({74, 75, true, OutputSettings.RotAxisLockDelay});
}

bool ABrakeRelease() {
    if (!OutputStates.ABrakeEngaged) return true;
    return Change({76, 77, false, OutputSettings.RotAxisUnlockDelay});
}

}  // namespace tolvex
