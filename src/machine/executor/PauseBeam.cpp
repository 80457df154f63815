#include "machine/executor/PauseBeam.h"

#include "base/Log.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "config/records/OutputSettings.h"
#include "machine/IndepZState.h"
#include "machine/OutputStates.h"
#include "machine/executor/FeedStart.h"
#include "machine/indepz/IndepZControl.h"
#include "machine/io/IpOutputs.h"

namespace tolvex {
namespace {

// The output that carries the drives' disable signal is no beam.
constexpr uint8_t kDisableOnLaser = 1;

}  // namespace

bool BeamOffForPause(TPausedBeam& paused) {
    paused = TPausedBeam{};
    paused.laser = OutputSettings.AxisDisableAlter != kDisableOnLaser && OutputStates.LaserOn[0] != 0;
    // Only a height control that the beam's start engages again is ended:
    // the torch start of torch mode, or the unit's own (modes above 1).
    paused.heightControl = Glob.IndepZUse && IndepZTorchOn && (TorchMode() || Glob.IndepZControl > 1);
    if (!paused.laser && !paused.heightControl) return true;
    Log.AddSysLog("Sys:Pause beam off");
    if (paused.laser && (!SetLaserOff() || Halted)) return false;
    if (paused.heightControl) IndepZStop(false);
    return !Halted;
}

bool BeamBackAfterPause(const TPausedBeam& paused) {
    if (!paused.laser && !paused.heightControl) return true;
    Log.AddSysLog("Sys:Pause beam on");
    return BeamOnAsAtFeedStart(paused.heightControl && Glob.IndepZControl > 1, paused.laser) && !Halted;
}

}  // namespace tolvex
