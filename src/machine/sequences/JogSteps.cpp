/*
 * Turns a jog click into one bounded move: a target in mm is reckoned, held inside the travel and
 * handed to RunJogMove or IndepZJogMove. The X, Y, Z and A functions only choose an axis index and
 * a direction for one shared routine, which also keeps ScaleTarget in step and refreshes the
 * label. The independent Z has its own routine, which reads the head's position before reckoning.
 * JogMoveBusy is tested here but set elsewhere.
 */
#include "machine/sequences/JogSteps.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "base/AppState.h"
#include "base/AxisHelpers.h"
#include "base/Numbers.h"
#include "config/Glob.h"
#include "machine/sequences/JogTravel.h"
#include "machine/MachineFlags.h"
#include "machine/MonitorHooks.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/monitors/PositionMonitor.h"
#include "machine/moves/GiveUpScope.h"
#include "machine/moves/PositionReadback.h"
#include "machine/moves/PositionView.h"
#include "machine/Positions.h"
#include "machine/indepz/IndepZMoves.h"
#include "machine/sequences/RefDialogPositions.h"
#include "machine/states/LinkLossState.h"
#include "machine/moves/ShowPosition.h"
#include "tools/SpindleTool.h"

namespace tolvex {

bool JogMoveBusy = false;

namespace {

void JogStepIp1(int axis, int sign, long double step, long double speed) {
    if (JogMoveBusy) return;
    // The step is the operation: its move and the reads around it settle
    // their own give-ups at its end.
    const GiveUpScope giveUps;
    // The other three axes keep their current position as target. Both references write through,
    // so the shared ScaleTarget changes before the move starts.
    AxisPos4 target = CurPosMm;
    long double& to = AxisOf(target, axis);
    long double& scale = AxisOf(ScaleTarget, axis);
    if (step == kWholeTravel) {
        to = TravelEnd(0, axis, sign);
    } else {
        // With 400 steps per mm, a step of 0 and sign -1 give -1/400 = -0.0025 mm.
        const long double delta = StepDelta(sign, step, Glob.StepsPerMmIp1[static_cast<size_t>(axis)]);
        to += delta;
        scale += delta;
    }
    // Only the end ahead bounds the value: Z at -2 stepped by +5 reaches 3 and is held at 0.
    to = HeldInTravel(0, axis, sign, to);
    scale = HeldInTravel(0, axis, sign, scale);
    // A halt request left from before this click must not carry over into the new move.
    HaltRequest = false;
    RunJogMove(target, speed);
    // ScaleTarget got no delta for a whole travel, so it goes through a position read after the
    // move.
    if (step == kWholeTravel) ReadPositionToView(ScaleTarget);
    if (IntrDepth == 0) MoveStopped = false;
    long double shown = AxisOf(CurPosMm, axis);
    if (PmonActive) {
        ScaleCorrection();
        shown = AxisOf(ScaleTarget, axis);
    }
    // Z at -10 with a correction of 2 shows as -12.
    if (axis == 2) shown -= SpindleTool.ToolLengthCorr;
    if (UiMode == UiRefPointDialog) return;
    SetMeasureLabel(axis, FormatFixed4(shown));
}

void JogStepIndepZ(int sign, long double step, long double speed) {
    if (JogMoveBusy) return;
    // A head on the main link is not reached without it.
    if (Glob.IndepZPort == 0 && RefusedWithoutLink("IndepZ jog")) return;
    const GiveUpScope giveUps;
    ReadPositionIndepZ();
    ShowPosition();
    // A step is reckoned from where the head stands.
    if (!IndepZMoveFromKnownPosition("jog")) return;
    long double target = IndepZPosMm;
    if (step == kWholeTravel) target = sign > 0 ? 0 : -Glob.IndepZLimit;
    else target += StepDelta(sign, step, Glob.IndepZKrNaMm);
    // With a limit of 100, a head at -98 stepped by -5 reaches -103 and is held at -100.
    target = sign > 0 ? std::min<long double>(target, 0) : std::max(target, -Glob.IndepZLimit);
    HaltRequest = false;
    IndepZJogMove(target, speed);
    if (step == kWholeTravel && IntrDepth == 0) MoveStopped = false;
}

}  // namespace

void JogStepXPlus(long double step, long double speed) { JogStepIp1(0, 1, step, speed); }
void JogStepXMinus(long double step, long double speed) { JogStepIp1(0, -1, step, speed); }
void JogStepYPlus(long double step, long double speed) { JogStepIp1(1, 1, step, speed); }
void JogStepYMinus(long double step, long double speed) { JogStepIp1(1, -1, step, speed); }
void JogStepZPlus(long double step, long double speed) { JogStepIp1(2, 1, step, speed); }
void JogStepZMinus(long double step, long double speed) { JogStepIp1(2, -1, step, speed); }
void JogStepAPlus(long double step, long double speed) { JogStepIp1(3, 1, step, speed); }
void JogStepAMinus(long double step, long double speed) { JogStepIp1(3, -1, step, speed); }

void JogStepIndepZMinus(long double step, long double speed) { JogStepIndepZ(-1, step, speed); }
void JogStepIndepZPlus(long double step, long double speed) { JogStepIndepZ(1, step, speed); }

bool PanelMayClose(bool& closeWaiting, bool releaseHalts) {
    if (!MoveRunning) {
        closeWaiting = false;
        return true;
    }
    // Only the first refused close raises the halt; later tries find closeWaiting set and just
    // wait.
    if (!closeWaiting && releaseHalts) HaltRequest = true;
    closeWaiting = true;
    return false;
}

}  // namespace tolvex
