/*
 * Holds the state one NC program run shares between its parts, as plain globals with their start
 * values, and puts all of it back in one routine. The start values stand twice, in the definitions
 * and in ResetProgramState, so a variable added here needs both, with the same value. Two small
 * helpers read the screen type and the clock.
 */
#include "machine/ProgramState.h"

#include "base/DelphiDate.h"
#include "config/Glob.h"

namespace tolvex {

AxisPos4 ProgPoint;
AxisPos4 PathPoint;
AxisSteps4 NextSteps;
AxisSteps4 LineTargetSteps;
std::string CurLineText;
long double SavedFeed = 0;
int32_t ProgTool = 0;
// Slot 0 lets tool numbers 1 to 64 index the array directly.
std::array<long double, 65> ToolWorkTime{};
long double ToolStartTime = 0;
bool FirstToolPending = true;
bool ToolMeasureAllowed = false;
bool JobContinuable = true;
bool JobEndedByOperator = false;
bool ToolMeasured = true;
bool NewGlobZPending = false;
bool NewGlobZToolMeasured = false;
long double NewGlobZValue = 0;
AxisPos4 RefBodStartPos;
bool ExtruderRetracted = false;
bool OutputJustOn = false;
bool AssistGasPending = false;
long double AssistGasDelay = 0;
TAskedOutputs AskedOutputs;
bool MotionActive = false;
bool FeedOverrideAllowed = false;
bool SpindleOverrideAllowed = false;
bool RunEnabled = false;
bool StepRequest = false;
bool EndRequest = false;

void ResetProgramState() {
    ProgPoint = PathPoint = AxisPos4{};
    NextSteps = LineTargetSteps = AxisSteps4{};
    CurLineText.clear();
    SavedFeed = 0;
    ProgTool = 0;
    ToolWorkTime = {};
    ToolStartTime = 0;
    FirstToolPending = true;
    ToolMeasureAllowed = ExtruderRetracted = OutputJustOn = AssistGasPending = false;
    // These two go back to true, not false: Continue is offered only while both are set.
    JobContinuable = ToolMeasured = true;
    JobEndedByOperator = false;
    NewGlobZPending = NewGlobZToolMeasured = false;
    NewGlobZValue = 0;
    RefBodStartPos = AxisPos4{};
    AssistGasDelay = 0;
    AskedOutputs = TAskedOutputs{};
    MotionActive = FeedOverrideAllowed = SpindleOverrideAllowed = false;
    RunEnabled = StepRequest = EndRequest = false;
}

bool OnYlpScreen() { return Glob.GUItype == 1; }

// NowStamp counts in days, so half a day, 0.5, gives 43200 seconds.
long double NowSeconds() { return NowStamp() * 86400.0L; }

}  // namespace tolvex
