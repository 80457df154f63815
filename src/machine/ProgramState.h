#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/AxisTypes.h"

namespace tolvex {

// The state a running NC program carries from line to line, shared by the
// job run (which sets it up), the line executor and the interrupt handler.
// The block-end speed last sent with "B" is LastBValue (machine/Positions.h),
// the programmed feed ProgFeedWord (machine/moves/Overrides.h).

// The last programmed point and the one before it, work coordinates (mm).
extern AxisPos4 ProgPoint;
extern AxisPos4 PathPoint;
// The end of the next move the look-ahead found.
extern AxisSteps4 NextSteps;
// Where the line being executed ends (steps); the interrupt handler puts it
// back, shifted by a new global Z, when the operator continues.
extern AxisSteps4 LineTargetSteps;
// The line the job run is executing, as it took it, for what watches the run;
// the executor is given the line itself and never reads this.
extern std::string CurLineText;
// The feed the job run restores after its set-up (mm/s).
extern long double SavedFeed;
// Tool of the last valid T word, 0 before the first.
extern int32_t ProgTool;
// Seconds of program time per tool 1..64 and the moment (s) the current
// tool's time began; the interrupt handler moves that moment on by the time
// its dialog stood open.
extern std::array<long double, 65> ToolWorkTime;
extern long double ToolStartTime;
extern bool FirstToolPending;
// The interruption dialog may offer the tool-length measurement.
extern bool ToolMeasureAllowed;
// Continue of the interruption dialog is offered only while both are set:
// the job can go on (a job's start sets it; a new global Z that takes the
// job out of the Z travel clears it), and the tool in the spindle has been
// measured (the manual tool change clears and sets it).
extern bool JobContinuable;
extern bool ToolMeasured;
// The operator ended the running job from the interruption dialog (Stop,
// Park): the job ends early, and the operator knows why.
extern bool JobEndedByOperator;
// What New global Z of the interrupt handler leaves for the manual tool
// change: a new Z is pending, not yet measured, and its value; and the
// position it handed to the reference-point dialog.
extern bool NewGlobZPending;
extern bool NewGlobZToolMeasured;
extern long double NewGlobZValue;
extern AxisPos4 RefBodStartPos;
// The extruder was pulled back by a rapid move.
extern bool ExtruderRetracted;
// The last output word switched an output on: a following G4 is its dwell.
extern bool OutputJustOn;
// Assist-gas mode: coolant asked for by M7/M8, switched on at the next
// feed start after the dwell (s) a G4 gave meanwhile.
extern bool AssistGasPending;
extern long double AssistGasDelay;
// What an output word asked for and did not get: its switch failed (a PLC
// event, the unit), and the halt it raised is served by the interrupt
// handler, whose Continue brings back these outputs, never the ones the
// failure left. The program's next switch of the output clears its entry,
// the handler takes them all.
struct TAskedOutputs {
    std::optional<uint8_t> spindle;  // SpindleState's values: 3, 4, 5 off
    std::optional<bool> coolant;
    std::optional<bool> airblow;
    std::optional<bool> laser;
};
extern TAskedOutputs AskedOutputs;

// The job run's own flags: a motion sequence is in progress, the operator's
// override steps may act.
extern bool MotionActive;
extern bool FeedOverrideAllowed;
extern bool SpindleOverrideAllowed;

// The operator's requests to a running job, set by the main window's
// buttons and read between lines: go on (clear: pause before the next
// line), one line while paused, end while paused.
extern bool RunEnabled;
extern bool StepRequest;
extern bool EndRequest;

// Everything above back to its state before any run.
void ResetProgramState();

// The alternative operator screen (GUItype "YLP") is in use.
bool OnYlpScreen();

// The calendar clock in seconds (the tool times' unit).
long double NowSeconds();

}  // namespace tolvex
