/*
 * Sets the shared homing flags first, then resets the labels of axes marked in row 0 of UseRefer;
 * labels of other axes stay untouched.
 */
#include "machine/sequences/ForgetHoming.h"

#include "config/Glob.h"
#include "lang/NamedTexts.h"
#include "machine/MachineFlags.h"
#include "machine/homing/HomingLabels.h"
#include "machine/sequences/MotionSequences.h"

namespace tolvex {

void ForgetHomingAtLinkLoss() {
    MachineHomed = false;
    ReferenceDone = false;
    HomingFailed = true;
    for (int a = 0; a < 4; ++a)
        if (Glob.UseRefer[0][static_cast<size_t>(a)]) ShowRefState(a, StrRefWait, LabelColour::Number);
}

}  // namespace tolvex
