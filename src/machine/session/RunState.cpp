/*
 * Puts the program's global run-time variables back to the values they have at program start.
 * ResetRunState is the entry point: it runs the helpers for machine flags, start-up results, link,
 * positions and spindle, calls the reset routines of other areas, and assigns the remaining
 * globals itself. Records are mostly replaced by a fresh object, so a field added to such a type
 * later is reset without a change here. The assignments alter only what the program remembers and
 * send nothing to a unit, and configuration in Glob, ControllerId included, is not assigned here.
 */
#include "machine/session/RunState.h"
#include "machine/sequences/SequenceScope.h"
#include "machine/sequences/UnitSetUp.h"

#include "base/AppState.h"
#include "base/StoredFile.h"
#include "cam/CamReset.h"
#include "base/runstate/ConfigDialogState.h"
#include "base/runstate/Diagnostics.h"
#include "base/runstate/AxisARun.h"
#include "base/runstate/SpindleUnits.h"
#include "base/runstate/LocalOffset.h"
#include "base/runstate/MagazineState.h"
#include "base/runstate/ProbeRunState.h"
#include "comm/link/ComStats.h"
#include "config/Glob.h"
#include "comm/units/HwList.h"
#include "comm/units/PortSearch.h"
#include "comm/units/UnitReports.h"
#include "tools/JobTools.h"
#include "tools/SpindleTool.h"
#include "tools/ToolMagStatus.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkState.h"
#include "comm/link/Packets.h"
#include "job/estimate/PathLengths.h"
#include "job/readers/DrawingLoadOptions.h"
#include "job/geometry/Geometry4.h"
#include "job/view/PathBuffers.h"
#include "job/ViewState.h"
#include "job/program/LoadedJob.h"
#include "job/readers/PositionsFile.h"
#include "job/ViewMenuChecks.h"
#include "machine/io/AioSetup.h"
#include "machine/io/DioSetup.h"
#include "machine/homing/Homing.h"
#include "machine/IndepZState.h"
#include "machine/InterruptCause.h"
#include "machine/interrupt/InterruptDialog.h"
#include "machine/MachineFlags.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/sequences/RefDialogPositions.h"
#include "machine/toolchange/AtcRetryDialogLogic.h"
#include "machine/toolchange/CycleToolCheck.h"
#include "machine/io/IpOutputs.h"
#include "machine/moves/MoveLoopSteps.h"
#include "machine/moves/MovePollStamps.h"
#include "machine/moves/Overrides.h"
#include "machine/io/MachineButtons.h"
#include "machine/OutputStates.h"
#include "machine/Positions.h"
#include "machine/ToolChangeRun.h"
#include "machine/io/UnitCapabilities.h"
#include "machine/ProgramState.h"
#include "machine/io/SpindleControl.h"
#include "machine/io/SpindleOutputs.h"
#include "machine/SpindleSeam.h"
#include "machine/moves/SystemOutputs.h"
#include "config/records/PlcRecord.h"
#include "machine/io/MachineModes.h"
#include "stats/StateLine.h"
#include "stats/StatsPages.h"
#include "machine/io/OwedOutputs.h"
#include "machine/sequences/KeyPositions.h"
#include "machine/sequences/ServiceDialog.h"
#include "machine/sequences/ServiceIo.h"

namespace tolvex {
namespace {

void ResetMachineFlags() {
    // Halted matters to the unit set-up: its Step counts a step as failed while Halted is set,
    // even when the step itself returned true.
    Halted = HaltRequest = MoveStopped = AutoRunActive = CycleRunning = false;
    ClearGiveUp();
    SpindleUpRequest = SpindleDownRequest = FeedUpRequest = FeedDownRequest = false;
    ClearQueuedOperatorActions();
    ABrakeWired = ClampWired = LubeWired = false;
    FeedOverrideHold = 0;
    IntrDepth = LastOutputCode = 0;
    // Every output of a unit is off (high) until the program writes its byte.
    OutputByteIp1 = OutputByteIp2 = OutputByteIp3 = 255;
    ForgetOwedOutputs();
    IntrCauseIp1 = IntrCauseIp2 = IntrCauseIp3 = 0;
    IntrBySoftware = DwellRunning = false;
    HaltCause.clear();
    HomingRunning = false;
    MoveRunning = ReferenceDone = false;
    // A read before any answer therefore gives stop, not the choice of an earlier interrupt.
    IntrDialogChoice = IntrStop;
    ActivePlane = 1;
    IntrDialogView = TIntrDialogView{};
    AtcRetryChoice = AtcRetry;
    AtcRetryView = TAtcRetryView{};
    CycleToolCheckCalls = 0;
    ButtonPollBusy = MachineHomed = HomingFailed = false;
}

// What a start-up found and the shut-down's mark.
void ResetStartState() {
    StartupDone = InitEndDone = MainClosing = false;
    DynCorrOk = InputStabOk = false;
    // The magazine starts locked; RunSetUpSteps can raise this to 1 only after all its set-up
    // steps have passed.
    MagStatusOk = 0;
    JobToolsAvailable = LayerToolsOk = JobToolsOk = ClampsOk = JobListOk = true;
    BadToolLayer = ToolCheckLayer = 0;
}

void ResetLinkState() {
    LinkOpen = false;
    LinkLost = false;
    // A command given up on belongs to the run that gave up: a fresh start
    // (a test, a journey's second start) begins with none.
    ClearGiveUp();
    LastAnswer.clear();
    CmdIndex = 0;
    IntrPending = IntrPendingIp2 = IntrPendingIp3 = false;
    IpolIdOk = false;
    // True although no set-up has run yet: RunSetUpSteps shows its failure box only when this was
    // true before, so starting at false would make a first failure log only.
    UnitSetUpOk = true;
    // Zeroed, not counted down, so a call from inside a send or a wait would put the depths out of
    // step with the calls still to return.
    LinkSendDepth = LinkWaitDepth = 0;
    PacketsActive = PacketResendPending = false;
    PacketPos = 0;
    PacketBuffer = {};
    ComStats = TComStats{};
    // RunSetUpSteps also sets ComErrReport to 0 to hold back the sends' boxes, then restores the
    // value it found.
    ComErrReport = LogComErrors = 0;
    LinkFailure = TLinkFailure{};
    LinkFailureCount = 0;
    // The last-state code reads Ip2Id and Ip3Id from here to decide whether a unit is fitted, so
    // identities from an earlier run must not stay.
    UnitReports = TUnitReports{};
}

// The zeros are placeholders, not readings. SaveLastState refreshes CurPosMm itself but writes
// PosIp2Mm and PosIp3Mm as it finds them, so those two need a reading before a save.
void ResetPositions() {
    CurSteps = DestSteps = PrevSteps = AxisSteps4{};
    DestStepsIp2 = CurStepsIp2 = PrevStepsIp2 = AxisSteps4{};
    DestStepsIp3 = CurStepsIp3 = PrevStepsIp3 = AxisSteps4{};
    LastReadSteps = LastReadStepsIp2 = LastReadStepsIp3 = AxisSteps4{};
    CmdPosMm = CurPosMm = PosIp2Mm = PosIp3Mm = AxisPos4{};
    IndepZDestSteps = IndepZCurSteps = 0;
    LastSpeedValue = LastSpeedValueIp2 = LastBValue = 0;
    IndepZPosMm = 0;
    IndepZPosKnown = true;
    Ip1PosKnown = true;
    StatusIp1 = PrevStatusIp1 = 0;
    PositionsBlock = {};
}

// Changes the remembered state only; a spindle that is turning gets no stop command from here.
void ResetSpindle() {
    SpindleState = SpindleOff;
    SpindleInUse = false;
    ProgSpindleSpeed = 0;
    SpindleSpeed = PrevSpindleSpeed = 0;
    SpindleOnTime = SpindleOffTime = 0;
    NcSpindleDwell = 0;
    SpindleDriveType.clear();
}

}  // namespace

// Leaves OutputByteIp1 to OutputByteIp3 alone: ResetMachineFlags sets those, so a caller of this
// routine by itself keeps the last bytes.
void ResetOutputStates() { OutputStates = TOutputStates{}; }

void ResetRunState() {
    ResetMachineFlags();
    ResetStoredFiles();
    LengthGrids = TLengthGrids{};
    ResetStartState();
    ResetLinkState();
    ResetPositions();
    MovePollStamps = TMovePollStamps{};
    ResetOutputStates();
    MachineButtonStates = {};
    ResetJobPaths();
    ViewMenuChecks = TViewMenuChecks{};
    ViewState = TViewState{};
    LoadedJob = TLoadedJob{};
    DioOutputs = TDioOutputs{};
    ResetSpindle();
    ResetIndepZState();
    ResetProgramState();
    ResetStateLine();
    MpgPendingCommands.clear();
    FeedOverrideInput = SpindleOverrideInput = RapidFeedOverrideInput = TOverrideInput{};
    AioHasComparators = {};
    ResetMachineModes();
    PlcCfgOk = 0;
    PlcEventRunning = false;
    ResetHwState();
    ResetDrawingLoadOptions();
    ResetCamState();
    ConfigDialogState = TConfigDialogState{};
    UnitFeatures = TUnitFeatures{};
    DebugMode = 0;
    // A carried-over Unknown would make RunSetUpSteps lock the magazine again after a good check.
    SpindleTool = TSpindleTool{};
    ToolMagStateTaken = false;
    // Left true with a tool-release input configured, this would make the next set-up save the
    // magazine state to the unit instead of checking it.
    ToolMagUnitCopyOwed = false;
    // Without a tool-release input this flag alone picks MagStatusOk in the set-up: false gives 1,
    // true gives 0.
    ToolMagStateAwaitsOperator = false;
    G52Offset = AxisPos4{};
    AxisARun = TAxisARun{};
    SpindleUnits = {};
    PortSearchRun = TPortSearchRun{};
    ToolChangeRun = TToolChangeRun{};
    ClearJobTools();
    // All four entries start at 7, so the empty braces used for neighbouring arrays would not
    // restore the start state.
    AioTopInput = {7, 7, 7, 7};
    ProbeRun = TProbeRunState{};
    InterruptBox = TInterruptBox{};
    ProbeDialogView = TProbeDialogView{};
    RefDialogView = TRefDialogView{};
    ResetServiceDialogState();
    ResetServiceIo();
    ResetKeyPositions();
    StatsDialogView = TStatsDialogView{};
}

}  // namespace tolvex
