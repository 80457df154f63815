#pragma once
#include <string>

#include "base/AxisTypes.h"

namespace tolvex {

// The position monitor: external linear scales on serial slot 3, of four
// device types (PmonScaleType 1..4). Readings go to ScalePosMm (the
// position reads of Ip1 take one while PmonActive is set); ScaleTarget is
// where the correction brings the axes, updated by the jog steps and moves.

extern AxisPos4 ScaleTarget;

// Opens the slot for the device type and, for type 4, waits for the device
// to answer; a port that does not open or a device that stays silent
// switches the monitor off (Glob.Pmon.Use and PmonActive cleared).
void PmonStart();
// Closes the slot and writes the record file when one is asked for.
void PmonStop();

// Reads the scales into `pos`; on a failure `pos` gets the last reading
// (ScalePosMm, also when it is `pos` itself) and the result is false. False at once while the slot is closed.
bool ReadScalesNow(AxisPos4& pos);

// Zeroes the scales of the used axes (after homing).
void ScaleNull();

// Brings the axes to ScaleTarget by the scales' readings (jog moves or point
// moves by PmonCorrectionType), at most 15 tries; a halt ends it early.
void ScaleCorrection();

// What was recorded since the start (one line per reading).
const std::string& PmonRecord();

// Installs VmonSample and ReadScales of the position reads.
void InstallMonitors();

}  // namespace tolvex
