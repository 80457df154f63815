#include "machine/executor/JobRun.h"

#include <cmath>
#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkState.h"
#include "comm/link/Packets.h"
#include "config/AxisAType.h"
#include "config/CoordConversions.h"
#include "config/Glob.h"
#include "job/geometry/Geometry4.h"
#include "machine/executor/JobEarlyEnd.h"
#include "machine/executor/JobWindow.h"
#include "machine/executor/PauseBeam.h"
#include "machine/InterruptCause.h"
#include "machine/Kinematics.h"
#include "machine/interrupt/LineSteps.h"
#include "machine/MachineFlags.h"
#include "machine/OutputStates.h"
#include "machine/moves/Overrides.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "machine/executor/ProgramLine.h"
#include "machine/ProgramState.h"
#include "machine/io/SpindleControl.h"
#include "machine/SpindleSeam.h"
#include "machine/moves/UnitSetup.h"
#include "machine/moves/VelocityLimits.h"
#include "platform/Clock.h"
#include "tools/ToolQueries.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

constexpr int32_t kPauseLookMs = 10;

// The dwells a previous run's G4 words left with the outputs.
void ClearGlobalWorkVars() {
    OutputStates.LaserDwell = {};
    OutputStates.CoolantDwell = {};
    OutputStates.AirblowDwell = {};
    OutputStates.UserOutputDwell = {};
    NcSpindleDwell = 0;
}

void ResetExecutorState() {
    ToolWorkTime = {};
    ToolStartTime = NowSeconds();
    SavedFeed = ProgFeedWord = ProgFeed = Glob.DefaultPosuv;
    FeedOverride = 1;
    SpindleOverride = 1;
    ProgSpindleSpeed = static_cast<long double>(RoundHalfEven(Glob.DefaultRPM));
    FirstToolPending = true;
    JobContinuable = true;
    Tools().ResetLengthMeasurement(Glob.RefBodGlob.Z);
    ProgTool = 0;
    ActivePlane = 1;
    OutputJustOn = AssistGasPending = ExtruderRetracted = false;
    AssistGasDelay = 0;
    AskedOutputs = TAskedOutputs{};
}

bool PrepareUnit() {
    if (AxisATypeInUse() == AxisAExtruderNc) SendIp1("NA0");
    ComTitle("Obrabeni G code");
    if (!SendIp1("D") || !InitInterruptMasksIp1() || !SendCnt("MU") || !ReadStatusIp1()) return false;
    if (!SendIp1("T" + std::to_string(Glob.Delay[0]))) return false;
    const bool vk = LoadedJob.JobWithoutRotaryFeed != 0;
    if (!SendIp1(vk ? "VK" : "VN")) return false;
    ShowSpeedMode(vk);
    if (!SetVelocityLimits() || !SetVelocityLimitsIp2() || !SetVelocityLimitsIp3()) return false;
    SpindleControl(SpindleOff, 0);
    OutputsOffExceptDisable();
    SpindleControl(SpindleOff, 1);
    if (Halted || !InitInterruptMasksIp1()) return false;
    ReadPositionIp1();
    if (Halted) return false;
    CurSteps = DestSteps = PrevSteps = LastReadSteps;
    ProgPoint = PathPoint = GlobToLoc(StepsToMmIp1(CurSteps));
    return true;
}

// The feed of the program's start; false sends the run to its end at once.
bool StartFeed() {
    LastBValue = 100;
    FeedOverrideAllowed = SpindleOverrideAllowed = true;
    ProgFeedWord = ProgFeed = SavedFeed;
    if (!SetSpeedModeIp1() || !SendProgFeedIp1()) return false;
    ShowFeed();
    return true;
}

// The line as the program-text strip shows it: coordinates with three decimals.
std::string StripText(const std::string& line) {
    std::string text = line;
    for (char letter : {'X', 'Y', 'Z', 'I', 'J'}) ReformatAddressNumber(letter, text);
    return text;
}

enum class PauseEnd { Run, End, Failed };

// The run stands between two lines with the motion sequence closed until the
// operator goes on, steps one line or ends the program. It stands once the
// line before has run: a unit that holds blocks takes the flush while they
// still run, and a single step would not be seen on its own. A beam that
// cut is off meanwhile, and back as at a feed start when a line runs.
PauseEnd Pause(const std::string& strip) {
    if (!FlushToStandstill()) return PauseEnd::Failed;
    TPausedBeam beam;
    if (!BeamOffForPause(beam)) return PauseEnd::Failed;
    ReadPositionIp1();
    if (Halted || !SendCnt("MD")) return PauseEnd::Failed;
    if (!strip.empty()) MainJobWindow().StripWrite(strip);
    for (;;) {
        ProcessMessages();
        PauseEnd end = PauseEnd::Failed;
        if (RunEnabled) {
            end = PauseEnd::Run;
        } else if (StepRequest) {
            StepRequest = false;
            end = PauseEnd::Run;
        } else if (EndRequest) {
            EndRequest = false;
            end = PauseEnd::End;
        } else {
            SleepMs(kPauseLookMs);
            continue;
        }
        if (!SendCnt("MU")) return PauseEnd::Failed;
        return end == PauseEnd::Run && !BeamBackAfterPause(beam) ? PauseEnd::Failed : end;
    }
}

// The line the run is at: its place in the run list and its text.
struct RunPlace {
    int number = 0;
    std::string text;
};

// Every line from `first`; false when the run halted.
bool RunLines(NcLine first, RunPlace& place) {
    JobWindow& window = MainJobWindow();
    std::string strip;
    for (NcLine line = first; line; line = line.Next()) {
        ++place.number;
        place.text.assign(line.Text());
        CurLineText = place.text;
        strip.clear();
        if (Glob.CheckBoxVypis) {
            strip = StripText(place.text);
            window.StripNewLine();
        }
        if (!RunEnabled) {
            const PauseEnd end = Pause(strip);
            if (end == PauseEnd::Failed) return false;
            if (end == PauseEnd::End) return true;
        }
        if (!strip.empty()) window.StripWrite(strip);
        if (!place.text.empty()) ExecuteProgramLine(line);
        // A give-up stays latched whatever was sent after it (a silence
        // check's ping clears Halted).
        if (Halted || GiveUpLatched()) return false;
    }
    return true;
}

}  // namespace

bool DefaultFeedAccepted() {
    // Rounded as the run rounds it, without a cast that a huge feed would overflow.
    const long double value = std::nearbyint(Glob.DefaultPosuv * Glob.SpeedScaleIp1);
    const long double low = Glob.MinSpeedValue > 1 ? Glob.MinSpeedValue : 1;
    if (!(value >= low)) return false;
    return Glob.MaxSpeedValue <= 0 || value <= Glob.MaxSpeedValue;
}

bool RunJob(NcLine first) {
    Log.AddSysLog("Sys:Cycle init Start");
    ClearGlobalWorkVars();
    PacketsActive = Glob.PackEn != 0;
    PacketPos = 0;
    PacketResendPending = false;
    JobWindow& window = MainJobWindow();
    window.StripClear();
    window.SetNotes("");
    Halted = false;
    MoveStopped = false;
    MotionActive = JobInProgress = AutoRunActive = true;
    ResetExecutorState();

    LinkFailure = TLinkFailure{};
    HaltEventCause.clear();
    UnitResetCause.clear();
    JobEndedByOperator = false;

    bool result = false;
    RunPlace place;
    // A start feed the unit refused runs no line: the job failed.
    if (PrepareUnit() && StartFeed()) {
        Log.AddSysLog("Sys:Cycle init End");
        if (RunLines(first, place)) result = EndOfProgram();
    }
    // A start that failed is an early end like any other, told as one.
    if (!result) EndJobEarly(place.number, place.text);
    FinalCleanUp(result);
    // The job has stopped, told why, with its outputs off: the give-up it
    // ended on is settled here and nowhere before.
    ClearGiveUp();
    return result;
}

}  // namespace tolvex
