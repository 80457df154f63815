#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "base/AxisTypes.h"
#include "base/runstate/ProbeRunState.h"
#include "manual/JogPad.h"

namespace tolvex {

// The probe dialog (TProbeDialog): the probe cycles' selection and start,
// simple probing (every jog key and button a touch that sets the touched
// axis of the reference point), a go-to with the probe armed, the probe's
// lamps and the characteristic's measurement. The form shows
// ProbeDialogView and the panel's status bar and grid (ProbePanelView); its
// handlers call the routines below. The dialog's step, pending button
// direction and key-held flag are ProbeRun's (base/runstate/ProbeRunState.h).
constexpr const char* ProbeDialogName = "TProbeDialog";

// Opens the dialog modally (UiMode UiProbeDialog while it is open, the
// caller's mode again afterwards); nothing happens when no form shows it.
void ShowProbeDialog();


// The unit has an A axis that moves.
bool ProbeAxisA();

// FormShow and FormClose.
void ProbeDialogOpen();
void ProbeDialogClose();
// Whether the dialog may close now; while one of its moves runs, a
// continuous touch is halted and the close waits for the handler that
// moved (PanelMayClose, machine/sequences/JogSteps.h), so the measuring
// point it hands on is where the probe came to stand.
bool ProbeDialogMayClose();

// SetProbeType: 0 simple probing, 1 corner, 3 hole, 4 boss (any other 0);
// the start button follows.
void SetProbeType(int type);
// The type buttons: 1, 3 or 4 through their parameter dialogs; 0 simple probing.
void ProbeTypeButton(int type);
// SbtnProbeStartClick.
void ProbeStartCycle();

// SetProbeStep: 0 one motor step ("krok"), 0.01, 0.1, 1, 10, 9999
// continuous; any other value the 1 mm step logged as the system's.
void SetProbeStep(long double step);

// The jog directions 0 +X, 1 -X, 2 +Y, 3 -Y, 4 +Z, 5 -Z, 6 +A, 7 -A.
// A touch from a key (FormKeyDown's jog keys) and from a button (the 10 ms
// timer after ProbeMove set the direction).
// FormKeyDown with a key of the jog pads' set (manual/JogPad.h); true when the dialog is to close (Esc without a move).
bool ProbeFormKeyDown(int key, bool shift);
void ProbeFormKeyUp();
// Mouse-down on a jog label: the direction for the timer's touch.
void ProbeMoveDown(int dir);
void ProbeButtonTouch();
// Mouse-up on a jog label and mouse-down on ImgStop.
void ProbeStopDown();

// The go-to of an axis (0 X .. 3 A) through the keypad, made as a probing
// move; a contact is a collision (6020, message 168).
void ProbeGoTo(int axis);

// MCS/WCS (LabProbeCoordSet, key C).
void SwitchProbeCoordDisplay();

// One round of the 150 ms lamp timer; skipped while the link is busy or a
// move runs.
void ProbeLampTick();

// The probe characteristic through TCalProbeDialog; false on a failure
// (logged, message 380); Cancel is none. A measurement (or a spread series)
// that would need an entry in use is refused: "Err:Cal probe no free entry"
// (6205) and message 380, nothing measured, no entry changed.
bool ProbeCharacteristicButton();
// The first free entry of the statistics' characteristics (-1 when none is free).
int FindFreeProbeCharEntry();

}  // namespace tolvex
