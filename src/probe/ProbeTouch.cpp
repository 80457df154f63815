#include "probe/ProbeTouch.h"

#include <cmath>

#include "base/AxisHelpers.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "job/geometry/Geometry4.h"
#include "machine/MachineFlags.h"
#include "machine/moves/ManualMoveScope.h"
#include "machine/sequences/MotionSequences.h"

namespace tolvex {
namespace {

// Below this the first exact pass would not clear the probe's hysteresis.
constexpr long double kMinFirstReturn = 0.1L;
constexpr long double kShortFirstReturn = 0.3L;

}  // namespace

bool ProbeTouch(const AxisPos4& vector, AxisPos4& point) {
    // Reached again from a timer while a move waits: nothing may start.
    if (MoveRunning) return false;
    // Space, the stop button and a key's release end a search from the
    // dialog; the window must see them while the probe moves.
    const ManualMoveScope messages;
    const TGlob& g = Glob;
    long double firstReturn = 4 * BrakingDistance(g.ProbeVSearch, g.AkceleraceG0[0]);
    if (firstReturn < kMinFirstReturn) firstReturn = kShortFirstReturn;
    AxisPos4 p;
    if (g.ProbeExact) {
        if (!RunProbeMove(vector, p, firstReturn, g.DefaultRychloposuv, g.ProbeVMea1)) return false;
        if (!RunProbeMove(vector, p, g.ProbeSafeDist, g.ProbeVSearch, g.ProbeVMea2)) {
            ShowMsg(Msg(50), MkError, MbOk);
            return false;
        }
    } else if (!RunProbeMove(vector, p, g.ProbeSafeDist, g.DefaultRychloposuv, g.ProbeVMea1)) {
        return false;
    }
    // The ball touched with its side: the surface lies a radius further on.
    // A touch along Z alone touched with the ball's bottom, which is where
    // the machine's Z is measured: nothing to correct.
    if (vector.X != 0 || vector.Y != 0) {
        const long double a = VectorAngleXY(AxisPos4{}, vector);
        p.X += std::cos(a) * g.ProbeBallDia / 2;
        p.Y += std::sin(a) * g.ProbeBallDia / 2;
    }
    point = p;
    return true;
}

bool ProbeTouchTellingNoContact(const AxisPos4& vector, AxisPos4& point) {
    if (MoveRunning) return false;
    if (ProbeTouch(vector, point)) return true;
    if (!MoveStopped && !Halted) {
        Log.AddSysLog("Err:Probe no touch", 6065);
        ShowMsg(Msg(167), MkError, MbOk);
    }
    return false;
}

}  // namespace tolvex
