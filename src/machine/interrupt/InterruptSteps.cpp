#include "machine/interrupt/InterruptSteps.h"

#include <algorithm>

#include "base/Log.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "machine/BusyResend.h"
#include "machine/moves/Dwell.h"
#include "machine/interrupt/InterruptHandler.h"
#include "machine/io/IpOutputs.h"
#include "machine/ProgramState.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/moves/MoveLoop.h"
#include "config/records/OutputSettings.h"
#include "machine/moves/Overrides.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "machine/SpindleSeam.h"
#include "machine/interrupt/LineSteps.h"
#include "machine/io/SpindleWaits.h"
#include "machine/moves/UnitSetup.h"

namespace tolvex {

namespace {

// The handler serves the interrupt pending, and the axes already stop.
constexpr BusyResendRules kServing{nullptr, false, false, false};

bool Taken(char address, const std::string& command) {
    const std::string line = std::string(1, address) + command;
    const uint8_t r = IntrSendUntilTaken(line);
    if (r == 0) return true;
    Log.AddSysLog("Err:Intr " + line + " FAILED (" + std::to_string(r) + ")");
    // A unit that stayed busy names no cause of its own; a failed send has
    // named its own.
    if (!LinkFailure.failed) NoteLinkFailure(line, r, address, Glob.ComPort, Glob.Baud);
    Halted = true;
    return false;
}

}  // namespace

uint8_t IntrSendUntilTaken(const std::string& line) { return SendUntilTaken(SendCommand, line, kServing); }

// A busy answer means the unit took nothing: these too are asked again, or
// the bound ends them with Halted and the command named.
bool IntrIpSend(const std::string& command) {
    IntrSendUntilTaken(std::string(1, Glob.IpAdr) + command);
    return !Halted;
}

bool IntrCntSend(const std::string& command) {
    IntrSendUntilTaken(std::string(1, Glob.CntAdr) + command);
    return !Halted;
}

bool IntrIpAcknowledge(const std::string& command) {
    // The interrupt pending is the one this acknowledges: it ends no wait here.
    SendUntilTaken(SendCommand, std::string(1, Glob.IpAdr) + command, {nullptr, true, false, false});
    return !Halted;
}

bool IntrIpAccepted(const std::string& command) { return IntrSendUntilTaken(std::string(1, Glob.IpAdr) + command) == 0; }

bool IntrIpTaken(const std::string& command) { return Taken(Glob.IpAdr, command); }
bool IntrCntTaken(const std::string& command) { return Taken(Glob.CntAdr, command); }

bool IntrReadPosition() {
    ReadPositionIp1();
    return !Halted;
}

bool IntrReadPositionAtRest() { return WaitStandstillIp1() && IntrReadPosition(); }

// The pair of flushes finishes the block; interrupts meet one level deeper.
bool IntrMovePair() { return Flush() && Flush() && IntrReadPosition(); }

int32_t IntrRapidZSpeed() {
    const long double perMm = Glob.StepsPerMmIp1[2];
    int64_t v = RoundHalfEven(Glob.DefaultRychloposuv * perMm);
    v = std::max<int64_t>(Glob.MinSpeedValue, std::min<int64_t>(Glob.MaxSpeedValue, v));
    // The Z axis's own top speed comes last: it may even go below the unit's minimum.
    return static_cast<int32_t>(std::max<int64_t>(0, std::min(v, RoundHalfEven(Glob.AxisMaxSpeedIp1[2] * perMm))));
}

int32_t IntrFeedSpeed() {
    const int64_t v = std::min<int64_t>(Glob.MaxSpeedValue, RoundHalfEven(ProgFeed * Glob.SpeedScaleIp1));
    return static_cast<int32_t>(std::max<int64_t>(Glob.MinSpeedValue, v));
}

bool IntrSendSpeed(TIntrFrame& frame, int32_t v) {
    frame.speed = v;
    if (!IntrIpTaken("V" + std::to_string(v))) return false;
    LastSpeedValue = v;
    return true;
}

int64_t IntrZShift(const TIntrFrame& frame) {
    return RoundHalfEven((Glob.RefBodGlob.Z - frame.refBodGlob.Z) * Glob.StepsPerMmIp1[2]);
}

int64_t IntrAShift(const TIntrFrame& frame) {
    return RoundHalfEven((Glob.RefBodGlob.A - frame.refBodGlob.A) * Glob.StepsPerMmIp1[3]);
}

bool IntrOutputsOff() { return OutputsOffLogged("Intr"); }

void IntrOutputWaits(uint8_t type) {
    if (Glob.RVreteno[0].SpindleStartDwellType == type) WaitSpindleRunUp();
    if (Glob.Coolant[0].StartDwellType == type) WaitCoolantDelay();
    if (Glob.Airblow[0].StartDwellType == type) WaitAirblowDelay();
}

bool IntrIndepZWasOn(const TIntrFrame& frame) { return Glob.IndepZUse && frame.indepZOn; }


bool ReturnToInterruptedPoint(TIntrFrame& frame) {
    if (!IntrIpAcknowledge("R")) return false;
    if (!IntrSendSpeed(frame, IntrFeedSpeed())) return false;
    InitInterruptMasksIp1();
    if (Halted) return false;
    // The machine stands where it was stopped, the new global Z and A
    // included; the unit resumes the rest of the stopped blocks from there,
    // so the records go on from the ends of those blocks.
    const int64_t dz = IntrZShift(frame);
    const int64_t da = IntrAShift(frame);
    DestSteps = frame.dest;
    CurSteps = frame.cur;
    LineTargetSteps = frame.lineTarget;
    for (AxisSteps4* p : {&DestSteps, &CurSteps, &LineTargetSteps}) {
        p->Z += dz;
        p->A += da;
    }
    return true;
}

}  // namespace tolvex
