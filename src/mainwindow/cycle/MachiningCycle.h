#pragma once
#include <string>

namespace tolvex {

// The road from the operator's start to the machine running the job and
// back to idle. Everything runs inside the handler that started it; the
// executor lets window messages through, which is how the run-control
// buttons below reach the running program.

// What the cycle shows on the main window's milling panel (PanelMill) and
// asks of the window around the run ("1" shows, an empty text hides): the
// panels (Display::PanelMill, Display::PanelSetVisible), the step-mode
// buttons shown, enabled and the start/stop button's caption
// (Display::RunButtonsVisible, RunButtonsEnabled, StartStopCaption), the
// run labels' texts and bars handed to the idle ones once the run has ended
// (Display::RunToIdle), the notes and the tool label (Display::Notes,
// Display::ToolLabel).

// The cycle start (menu "Obrábění", the cycle-start picture and panel
// button, the hardware button): the plasma presets' check, then one cycle,
// counted on the job's cycle counter.
void ObrabMnuClick();

// One machining cycle: the checks, the cycle-start event 2, the machining
// step, the cycle-end event 3 and the way back to idle. True when the
// program ran to its end.
bool RunCycle();

// The machining step: the work-area check, the program to run, the panels,
// the executor. False when refused before the executor ran, else the
// executor's result.
bool Obrabeni();

// The run-control buttons of the milling panel.
void SBtnStartStopClick();
void SBtn1KrokClick();
void SBtnKonecClick();
void ShpStopMouseDown();
void SBtnPosuvPlusClick();
void SBtnPosuvMinusClick();
void SBtnOtackyPlusClick();
void SBtnOtackyMinusClick();

}  // namespace tolvex
