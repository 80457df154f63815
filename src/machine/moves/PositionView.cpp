#include "machine/moves/PositionView.h"

#include <cmath>
#include <string>

#include "base/Operator.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/AxisAType.h"
#include "config/Glob.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/BusyResend.h"
#include "machine/moves/GiveUpScope.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "machine/moves/ShowPosition.h"
#include "tools/SpindleTool.h"

namespace tolvex {

bool ReadPositionToView(AxisPos4& point) {
    // A read changes nothing on the unit: given up on alone (the panels'
    // check that the machine stands at its point, the homing question), it
    // leaves nothing to stop or switch off, and its failure is the answer.
    // Inside an operation the give-up is the operation's to settle.
    const GiveUpScope giveUps;
    // A busy answer took nothing: asked again (the panels' buttons follow
    // this read, and one busy answer must not refuse them).
    if (SendUntilTaken(SendCommand, std::string(1, Glob.CntAdr) + "P4") != 0) return false;
    AxisSteps4 steps;
    const bool aSlaved = AxisAFollowsAnother(AxisATypeInUse());
    if (LastAnswer.size() < 2 || !ParsePositionAnswer(LastAnswer.substr(2), aSlaved, steps)) {
        Halted = true;
        return false;
    }
    steps.Z = -steps.Z;
    LastReadSteps = steps;
    point = StepsToMmIp1(steps);
    Op().Show(Display::Position, PositionText(point));
    return true;
}

bool IsAtPoint(const AxisPos4& point) {
    AxisPos4 read;
    if (!ReadPositionToView(read)) return false;
    const Axis4& spm = Glob.StepsPerMmIp1;
    auto within = [](long double diff, long double stepsPerMm) {
        return stepsPerMm > 0 && std::fabs(diff) <= 1.1L / stepsPerMm;
    };
    return within(read.X - point.X, spm[0]) && within(read.Y - point.Y, spm[1]) &&
           within(read.Z - point.Z - SpindleTool.ToolLengthCorr, spm[2]) && within(read.A - point.A, spm[3]);
}

void ApplyXYOnlyMachine() {
    Glob.UseRefer[0][2] = 0;
    Glob.RefBodGlob.Z = 0;
    Glob.Limit[0][2] = 0;
}

}  // namespace tolvex
