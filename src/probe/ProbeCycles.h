#pragma once
#include <cstdint>

namespace tolvex {

// The probe cycles' framework. A cycle type is one row of the table in
// ProbeCycles.cpp: its planning step (the axis order in ProbeRun.ProbeAxes and
// the planned points in its Glob.Probing block, from CurPosMm), the cycle
// itself and its name. A cycle works on ProbeRun (base/runstate/ProbeRunState.h):
// it writes the measured coordinates into ResultPoint, records its return
// path (probe/ProbePath.h) and returns one of the results below. The steps
// every cycle is made of are CycleTouch and CycleTransfer.

// Failed: the link or the unit failed inside a move (Halted); its cause was
// told where it happened, and the probe stays where it stopped.
enum ProbeCycleResult : int {
    ProbeCycleDone = 0,
    ProbeCycleNoTouch = 1,
    ProbeCycleCollision = 2,
    ProbeCycleStopped = 3,
    ProbeCycleFailed = 4,
};

struct ProbeCycleKind {
    int type;
    void (*plan)();
    int (*run)();
    const char* name;  // the panel's type label
    bool (*runnable)();  // whether the block can run at all; nullptr: always
};
// The row of a type; nullptr for a type without a cycle.
const ProbeCycleKind* ProbeCycleOf(int type);

// Runs the cycle of `type` (any type without a cycle, or whose block the
// cycle refuses, runs nothing) and
// handles its result: on success the probe returns along the path, the new
// coordinates are shown (message 180) and the measured axes go into the
// reference-point dialog's reference column (RefDialogView); on a failure
// the type's reaction (ProbeIntrNoTouch, ProbeIntrCollision, ProbeIntrUsr):
// 0 the probing error dialog, 1 message 167 or 168, 2 back along the path
// and the message. A failed link or unit is no missed touch: the cycle ends
// where it stopped, its cause already told. The probe panel's step is 0
// while the cycle runs.
void RunProbeCycle(uint8_t type);

// A touch along `axis` (0 X, 1 Y, 2 Z) by `distance` mm into ProbeRun's
// TouchPoint. ProbeCycleDone on contact; otherwise ProbeCycleStopped (the
// operator's stop, MoveStopped cleared), ProbeCycleFailed (Halted) or
// ProbeCycleNoTouch, logged with `noTouchLine` and 6065 when given.
int CycleTouch(int axis, long double distance, const char* noTouchLine);

// A transfer leg along `axis` to the machine coordinate `to`: with the safe
// transfer (ProbeRun.ProbeTransferMode 0) a probing move, so that a contact on
// the way stops it; with the rapid one a point move. ProbeCycleDone when it
// arrived; ProbeCycleStopped for the operator's stop; ProbeCycleFailed for a
// probing or point move the link or the unit failed (Halted);
// ProbeCycleCollision, logged with `collisionLine` and 6020, for a contact
// or a point move an interrupt stopped.
int CycleTransfer(int axis, long double to, const char* collisionLine);

}  // namespace tolvex
