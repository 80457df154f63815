#pragma once
#include <cstdint>

#include "base/AxisTypes.h"

namespace tolvex {

// What one call of the interrupt handler remembers for its whole length.
struct TIntrFrame {
    int level = 0;   // IntrDepth of this call; 1 is the outermost
    int uiMode = 0;  // UiMode at entry
    // The outputs at entry.
    uint8_t spindleState = 0;
    bool spindleOn = false;
    bool laserOn = false;
    bool coolantOn = false;
    bool airblowOn = false;
    bool indepZOn = false;
    AxisPos4 refBodGlob;  // the global reference point at entry
    AxisSteps4 dest, cur, lineTarget, prev;
    AxisSteps4 stopAt;       // where the axes came to rest (steps): the job goes on only from here
    int64_t liftStartZ = 0;  // Z (steps) the lift began at
    int64_t liftTopZ = 0;    // Z (steps) the lift went up to
    bool blocksAside = false;  // "K" put the stopped blocks aside; "R" takes them back
    int32_t speed = 0;       // the "V" value last computed here
    int32_t blockEnd = 0;    // the "B" value in force at entry; Continue sends it again
    // Where the axes stood (or were still lifting to) when the dialog was
    // last shown: nothing the program sends moves them until a choice.
    AxisSteps4 seenAt;
    bool dialogStarted = false;
    long double dialogStartSec = 0;
};

// Prepares Ip1 and the position records for resuming the interrupted move:
// "R", the feed speed, the interrupt masks, then DestSteps, CurSteps and
// LineTargetSteps as the frame remembers them with their Z and A shifted by
// the change of the global reference Z and A. Sends no move. False when Halted was set
// on the way.
bool ReturnToInterruptedPoint(TIntrFrame& frame);

}  // namespace tolvex
