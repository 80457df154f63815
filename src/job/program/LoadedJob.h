#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/AxisTypes.h"

namespace tolvex {

// The job in memory as the loads, the machining cycle and the job list
// leave it: its file, its extents and their check. Kept here, below the
// machine core and the PLC, which read the extents and switch the rotary
// axis's feed mode.
struct TLoadedJob {
    std::string JobFileName;              // the loaded job
    // Set by the G-code reader while no G1 line moves the A axis (the
    // readers' NoFourthAxisFeed); the machine core's and the PLC's moves
    // set it for their own moves and put it back.
    uint8_t JobWithoutRotaryFeed = 0;
    // The job's extents in the program's own coordinates; the first pair
    // with the tool's length correction in Z.
    AxisPos4 ExtentsMcsMin, ExtentsMcsMax;
    AxisPos4 ExtentsWcsMin, ExtentsWcsMax;
    uint8_t MinMaxOk = 0;                 // the extents check passed (or is not required)
    uint8_t LocalRefSet = 0;              // the local reference point is not zero
    uint8_t DrawingLoaded = 0;            // a drawing is loaded (beside NcLineList)
    // Lines of the program the drawing's load generated: written to its
    // check file (or only counted), not held in NcLineList, since a large
    // drawing's program can take many times the drawing. Every use of the
    // drawing's program (the cycle, a save, a layer change) generates it
    // again; 0 when the load generated none.
    size_t DrawingProgramLines = 0;
};

extern TLoadedJob LoadedJob;

// The drawing in memory has the program its load generated (not held, see
// DrawingProgramLines): a start would run it.
bool DrawingProgramGenerated();

}  // namespace tolvex
