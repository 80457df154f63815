/*
 * Watches tool wear by comparing the tool's measured length on the fixed sensor with a stored
 * reference. CycleToolCheckRefMea writes the reference to CycleTCheckVal, and CycleToolCheck
 * measures again on every n-th call and compares. The reference has to be taken first, since the
 * check itself only reads it or spoils it. Both raise Z to 0 before measuring.
 */
#include "machine/toolchange/CycleToolCheck.h"

#include <cmath>
#include <string>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "config/records/CycleToolCheckSettings.h"
#include "dialogs/MessageBox.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/interrupt/LineSteps.h"
#include "machine/moves/PointMoves.h"
#include "machine/moves/PointMoveSeam.h"
#include "machine/moves/PositionReadback.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/sequences/SequenceServices.h"

namespace tolvex {

int CycleToolCheckCalls = 0;

namespace {

// A reference no measurement can come near.
constexpr long double kSpoiltReference = -99999;

const TRSens& Fixed() { return Glob.RSens[SensFixed]; }

std::string Mm(long double v) { return Trim(FormatFixed4(v)); }

}  // namespace

void CycleToolCheckRefMea() {
    TCycleToolCheckSettings& c = CycleToolCheckSettings;
    if (!c.CycleTCheckUse || !Fixed().Use) {
        Log.AddSysLog("Err:ToolCheck first mea not aviable", 6038);
        ShowMsg(Msg(284), MkError, MbOk);
        return;
    }
    Log.AddSysLog("Sys:Cycle tool check RefMea Start");
    PollPositionIp1();
    AxisPos4 top = CurPosMm;
    top.Z = 0;
    AxisPos4 result;
    if (MoveToPoint(top) && MeasureOnSensor(Fixed(), result)) {
        // Stored without its sign; the check takes absolute values too, so only the size of Z
        // counts.
        c.CycleTCheckVal = std::fabs(result.Z);
        Log.AddSysLog("Sys:Cycle tool check Refmea OK (" + Mm(c.CycleTCheckVal) + ")");
        ShowMsg(Msg(285), MkInfo, MbOk);
        return;
    }
    Log.AddSysLog("Err:Cycle tool check FAILED", 6124);
    c.CycleTCheckVal = 0;
    ShowMsg(Msg(286), MkError, MbOk);
}

bool CycleToolCheck() {
    TCycleToolCheckSettings& c = CycleToolCheckSettings;
    if (!c.CycleTCheckUse) return true;
    // Zero or a negative count becomes 1, which also keeps the modulo below from dividing by zero.
    const int every = c.CycleTCheckCount > 0 ? c.CycleTCheckCount : 1;
    // Counted before the test: with a count of 3, calls 3, 6 and 9 measure. Calls made while the
    // check is off return earlier and are not counted.
    if (++CycleToolCheckCalls % every != 0) return true;
    Log.AddSysLog("Sys:CycleToolCheck Start");
    PollPositionIp1();
    CurSteps = LastReadSteps;
    DestSteps = CurSteps;
    DestSteps.Z = 0;
    AxisPos4 result;
    const bool moved = WithInterruptService([] { MoveToTarget(); }) && !Halted;
    // The order matters: after a failed or halted move the sensor is not approached.
    if (!moved || !Fixed().Use || !MeasureToolLength(Fixed(), result, true)) {
        Log.AddSysLog("Err:Cycle tool check FAILED (mea)", 6124);
        ShowMsg(Msg(282) + "\r\n" + Msg(50), MkError, MbOk);
        return false;
    }
    // Negative when the tool got shorter: reference 50, measured 49.7 gives -0.3, which a
    // tolerance of 0.2 reports as worn. The comparison is strict, so a difference equal to the
    // tolerance also counts as wear.
    const long double d = std::fabs(result.Z) - std::fabs(c.CycleTCheckVal);
    if (c.CycleTCheckErr > std::fabs(d)) {
        Log.AddSysLog("Sys:Cycle tool check Ok, (tool OK). Dif (" + Mm(d) + ") < " + Mm(c.CycleTCheckErr));
        return true;
    }
    Log.AddSysLog("Err:Cycle tool check FAILED, (tool worn). Dif (" + Mm(d) + ") > " + Mm(c.CycleTCheckErr), 6125);
    c.CycleTCheckVal = kSpoiltReference;
    ShowMsg(Msg(282) + " " + Msg(283) + "\r\n\r\n" + Msg(151) + Mm(c.CycleTCheckErr) + " (mm)\r\n" + Msg(152) + Mm(d) +
                " (mm)",
            MkError, MbOk);
    return false;
}

}  // namespace tolvex
