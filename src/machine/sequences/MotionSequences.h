#pragma once
#include "config/Glob.h"
#include "base/AxisTypes.h"
#include "machine/moves/PointMoveSeam.h"

namespace tolvex {

// The self-contained motion sequences of Ip1 and of the independent Z unit
// outside a job: each brackets its move in "MU" ... "MD" on the counter unit
// and reads the position back. The point move is MoveToPoint
// (machine/moves/PointMoveSeam.h); the program installs PointMoveSequence there.

// 1 exactly while a sequence runs; other panels consult it.
extern bool MoveRunning;
// The result of the last homing of Ip1 through RunMachineReference.
extern bool ReferenceDone;

// CntAdr + "MU" / "MD", asked again while the unit answers busy; true when
// the unit accepted it.
bool SendMU();
bool SendMD();

// Homing: 0 Ip1 (then the scales are zeroed and checked when the position
// monitor is in use), 1 Ip2; 2 (Ip3) and anything else false without moving.
bool RunMachineReference(int selector);

// The point move (machine mm): "D", the interrupt masks, "MU", the two-block
// rapid move, "MD". True when the machine arrived without an interrupt; an
// interrupt is shown on "LabIntr" and the sequence still closes with "MD".
bool PointMoveSequence(const AxisPos4& target);

// As the point move, in one block at `speed` (mm/s); an interrupt by an
// unnamed input leaves "LabIntr" as it was.
bool RunJogMove(const AxisPos4& target, long double speed);

// The independent Z unit to `target` (mm) at `speed` (mm/s); its commands
// count as accepted only when answered exactly "0".
void IndepZJogMove(long double target, long double speed);

// A tool-length measurement on the sensor inside "MU" ... "MD"; `result`
// gets the sensor's start with the measured height as Z.
bool MeasureOnSensor(const TRSens& sensor, AxisPos4& result);

// One probing move inside "MU" ... "MD"; the arguments go to the probing
// primitive unchanged and its result comes back.
bool RunProbeMove(const AxisPos4& direction, AxisPos4& touch, long double returnDistance,
                  long double approachSpeed, long double measureSpeed);

// Keeps the reference-point dialog's position labels current after a move.
void ShowPosInRefDialog();

}  // namespace tolvex
