#pragma once

namespace tolvex {

// A laser or torch that cuts when the job pauses between two lines does not
// burn on the standing machine: it is off for the pause and comes back, as
// at a feed start, when the job goes on.
struct TPausedBeam {
    bool laser = false;          // the laser output was on
    bool heightControl = false;  // the torch's height control was engaged
};

// The laser off and the torch's head off the sheet (its height control
// ended), once the axes stand; what was on in `paused`. False when the
// laser did not go off: the job must not stand with it on.
bool BeamOffForPause(TPausedBeam& paused);

// The beam back as the feed start brings it (the torch looks for the sheet
// and pierces afresh), once the motion sequence is open again. False when
// the line must end.
bool BeamBackAfterPause(const TPausedBeam& paused);

}  // namespace tolvex
