#pragma once
#include <string>

namespace tolvex {

// The road from the operator's start to the machine running the job and
// back to idle. Everything runs inside the handler that started it; the
// executor lets window messages through, which is how the run-control
// buttons below reach the running program.

// What the cycle shows on the main window's milling panel (PanelMill) and
// asks of the window around the run: "1" shows, an empty text hides.
constexpr const char* PanelMillTarget = "PanelMill";
constexpr const char* PanelSetVisibleTarget = "TMainForm.PanelSetVisible";
// The step-mode buttons SBtnKonec, Sbtn1krok, SbtnStartStop shown or hidden;
// Sbtn1krok and SBtnKonec enabled; SbtnStartStop's caption.
constexpr const char* RunButtonsVisibleTarget = "TMainForm.RunButtons";
constexpr const char* RunButtonsEnabledTarget = "TMainForm.RunButtonsEnabled";
constexpr const char* StartStopCaptionTarget = "SbtnStartStop";
// The run labels' texts shown on the idle labels and the run bars'
// positions on the idle bars once the run has ended.
constexpr const char* RunToIdleTarget = "TMainForm.RunToIdle";
// The notes memo and the tool label of the panel.
constexpr const char* NotesTarget = "MemoPozn";
constexpr const char* ToolLabelTarget = "LbTool";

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

// The job's extents into Glob (ExtentsMcs/Wcs Min/Max) for the loaded NC
// program or drawing, logged, and the lock cause and extents view refreshed.
void SpocitejMinimaMaxima();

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
